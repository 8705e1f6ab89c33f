// The stack's coefficients from the substrate up, its powers, and its media as a user gives them.
#include "model/stack.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

#include "model/decimal.h"
#include "model/folding.h"
#include "model/physics.h"

namespace model {

using complex = std::complex<double>;

const FilmMedium film_media[] = {
    {"water", "水", "H2O-Daimon-20.0C"},
    {"crown-glass", "クラウンガラス", "N-BK7-SCHOTT"},
    {"fused-silica", "溶融石英", "SiO2-Malitson"},
    {"sapphire", "サファイア", "Al2O3-Malitson-o"},
    {"diamond", "ダイヤモンド", "C-Peter"},
    {"aluminium", "アルミニウム", "Al-Rakic"},
    {"silver", "銀", "Ag-Johnson"},
    {"gold", "金", "Au-Johnson"},
    {"MgF2", "フッ化マグネシウム", "MgF2-Dodge-o"},
    {"TiO2", "酸化チタン", "TiO2-Devore-o"},
    {"SiO2", "二酸化ケイ素", "SiO2-Malitson"},
    {"ZnS", "硫化亜鉛", "ZnS-Debenham"},
    {"copper", "銅", "Cu-Johnson"},
};
const int film_medium_count = static_cast<int>(sizeof film_media / sizeof film_media[0]);

const NkTable* nk_table(const char* file)
{
    for (int k = 0; k < nk_table_count; ++k)
        if (std::strcmp(nk_tables[k].file, file) == 0)
            return &nk_tables[k];
    return nullptr;
}

namespace {

std::string lower(std::string text)
{
    for (char& c : text)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return text;
}

}  // namespace

bool film_medium(const std::string& typed, Medium& medium)
{
    std::string text = lower(folded(typed.data(), typed.data() + typed.size()));
    if (text == "aluminum")
        text = "aluminium";
    for (const FilmMedium& f : film_media) {
        if (text != lower(f.name) && text != f.japanese)
            continue;
        medium.table = nk_table(f.table);
        medium.name = f.name;
        medium.factor = 1;
        // Today's media keep their constants; the others take their data at the same line.
        const NamedMedium* today = named_medium(f.name);
        medium.index = today != nullptr ? complex(today->n, today->k) : nk_at(*medium.table, helium_neon_nm);
        return true;
    }
    return false;
}

std::string film_medium_names()
{
    std::string names;
    for (const FilmMedium& f : film_media)
        names += (names.empty() ? "" : ", ") + std::string(f.name);
    return names;
}

Stack stack_of(const Media& media)
{
    Stack s;
    s.light.index = media.n1;
    s.substrate.index = complex(media.n2, media.k2);
    return s;
}

namespace {

// The medium's value with its factor on the real part; a factor of 1 leaves every bit.
complex scaled(const Medium& m, complex value)
{
    return m.factor == 1 ? value : complex(value.real() * m.factor, value.imag());
}

// A factor to its six decimals, without the zeros that end them: "1.0081", "2".
std::string factor_decimal(double factor)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.*f", factor_decimals, factor);
    std::string t = text;
    t.erase(t.find_last_not_of('0') + 1);
    if (t.back() == '.')
        t.pop_back();
    return t;
}

}  // namespace

complex index_at(const Medium& medium, double nm, bool dispersive)
{
    return scaled(medium, dispersive && medium.table != nullptr ? nk_at(*medium.table, nm) : medium.index);
}

std::string factor_text(const Medium& medium)
{
    return medium.factor == 1 ? "" : "*" + factor_decimal(medium.factor);
}

namespace {

// A decimal of the layers' text from `at`, with at most `decimals` places: "" and `value`, or the
// problem with the character at fault.
std::string read_number(const std::string& text, std::size_t& at, double highest, const char* what, double& value,
                        int decimals = media_decimals)
{
    const DecimalDigits d = decimal_digits(text, at);
    const std::string piece = text.substr(at, d.end - at);
    if (piece.empty() || (d.point && d.fraction.empty()))
        return std::string(what) + " needs a number" +
               (d.end < text.size() ? std::string(" where '") + text[d.end] + "' is" : std::string(" at the end"));
    if (!read_decimal(piece, static_cast<long>(highest), decimals, value)) {
        // The digits read, so the bound or the decimals refuse it.
        const auto places = static_cast<std::size_t>(decimals);
        if (d.fraction.size() > places && d.fraction.find_first_not_of('0', places) != std::string::npos)
            return std::string(what) + " has more than " + decimals_in_words(decimals);
        return "";  // the caller names the bound
    }
    at = d.end;
    return "";
}

// The longest item read: "fused-silica*1.234567:99999.9999" typed in full-width characters,
// three bytes each, is 96.
constexpr std::size_t item_bytes_most = 96;

std::string item_words(int item, const std::string& text)
{
    return "--layers item " + std::to_string(item) + " \"" + text + "\"";
}

// The factor of NAME*F from its text after the '*': "" and `factor`, or the problem.
std::string read_factor(const std::string& typed, double& factor)
{
    const std::string text = folded(typed.data(), typed.data() + typed.size());
    std::size_t at = 0;
    std::string problem = read_number(text, at, factor_highest, "its factor", factor, factor_decimals);
    if (problem.empty() && at == 0)
        problem = "has a factor above " + factor_decimal(factor_highest);
    else if (problem.empty() && at < text.size())
        problem = std::string("has '") + text[at] + "' after its factor where ':' belongs";
    else if (problem.empty() && !(factor >= factor_lowest))
        problem = "has a factor below " + factor_decimal(factor_lowest);
    return problem.empty() ? "" : problem + " (NAME*F scales the medium's index by F from " +
                                      factor_decimal(factor_lowest) + " to " + factor_decimal(factor_highest) + ")";
}

std::string parse_medium(const std::string& typed, Medium& medium, std::string& problem)
{
    const std::string text = folded(typed.data(), typed.data() + typed.size());
    if (text.empty() || !(text[0] >= '0' && text[0] <= '9')) {
        const std::size_t star = text.find('*');
        const std::string name = text.substr(0, star);
        if (film_medium(name, medium)) {
            if (star != std::string::npos)
                problem = read_factor(text.substr(star + 1), medium.factor);
            return problem;
        }
        problem = "has an unknown medium " + (name.empty() ? std::string("(none)") : "\"" + name + "\"") +
                  ": a number N or N+Ki, or one of " + film_medium_names();
        return problem;
    }
    double n = 0, k = 0;
    std::size_t at = 0;
    problem = read_number(text, at, layer_n_highest, "the index", n);
    if (problem.empty() && at == 0)
        problem = "has an index above 10";
    if (problem.empty() && at < text.size()) {
        if (text[at] != '+') {
            problem = std::string("has '") + text[at] + "' in its index where '+' or ':' belongs";
        } else {
            ++at;
            const std::size_t start = at;
            problem = read_number(text, at, k_highest, "the index's k", k);
            if (problem.empty() && at == start)
                problem = "has a k above 20";
            else if (problem.empty() && (at == text.size() || text[at] != 'i'))
                problem = at == text.size() ? "needs an 'i' after the index's k"
                                            : std::string("has '") + text[at] + "' in its index where 'i' belongs";
            else if (problem.empty() && at + 1 < text.size())
                problem = std::string("has '") + text[at + 1] + "' after the 'i' of its index";
        }
    }
    if (problem.empty() && !(n >= layer_n_lowest))
        problem = "has an index n below 0.01";
    if (problem.empty()) {
        medium = Medium{};
        medium.index = complex(n, k);
    }
    return problem;
}

}  // namespace

std::string parse_layers(const std::string& layers_text, std::vector<Film>& films)
{
    std::vector<Film> read;
    std::size_t start = 0;
    for (int item = 1;; ++item) {
        const std::size_t comma = std::min(layers_text.find(',', start), layers_text.size());
        const std::string piece = layers_text.substr(start, comma - start);
        if (item > layers_most)
            return "--layers takes at most " + std::to_string(layers_most) + " layers";
        if (piece.empty())
            return "--layers item " + std::to_string(item) + " is empty: each is MEDIUM:THICKNESS";
        // What the messages quote of an item stays one short line: an item longer than any
        // medium and thickness, or holding a control character, is refused without it.
        const auto control = std::find_if(piece.begin(), piece.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
        });
        if (control != piece.end())
            return "--layers item " + std::to_string(item) + " holds a control character (byte " +
                   std::to_string(control - piece.begin() + 1) + "): each is MEDIUM:THICKNESS";
        if (piece.size() > item_bytes_most)
            return "--layers item " + std::to_string(item) + " is " + std::to_string(piece.size()) +
                   " bytes long, more than any MEDIUM:THICKNESS";
        const std::size_t colon = piece.find(':');
        if (colon == std::string::npos)
            return item_words(item, piece) + " has no ':' between the medium and its thickness in nm";
        Film film{};
        std::string problem;
        parse_medium(piece.substr(0, colon), film.medium, problem);
        if (!problem.empty())
            return item_words(item, piece) + " " + problem;
        const std::string thick = folded(piece.data() + colon + 1, piece.data() + piece.size());
        std::size_t at = 0;
        problem = read_number(thick, at, thickness_highest_nm, "its thickness", film.thickness_nm);
        if (problem.empty() && at == 0)
            problem = "its thickness is above 100000 nm (100 um)";
        else if (problem.empty() && at < thick.size())
            problem = std::string("its thickness has '") + thick[at] + "' where a digit belongs";
        if (!problem.empty())
            return item_words(item, piece) + ": " + problem + " (a thickness from 0 to 100000 nm)";
        read.push_back(film);
        if (comma == layers_text.size())
            break;
        start = comma + 1;
    }
    films = read;
    return "";
}

namespace {

void widen(const Medium& m, double& lowest, double& highest)
{
    if (m.table != nullptr) {
        lowest = std::max(lowest, 1000 * m.table->lowest_um);
        highest = std::min(highest, 1000 * m.table->highest_um);
    }
}

}  // namespace

void shared_range(const Stack& s, double& lowest, double& highest)
{
    lowest = 0, highest = std::numeric_limits<double>::infinity();
    widen(s.light, lowest, highest);
    for (const Film& f : s.layers)
        widen(f.medium, lowest, highest);
    widen(s.substrate, lowest, highest);
    if (s.back)
        widen(s.beyond, lowest, highest);
}

const Medium* medium_without_data(const Stack& s, double from, double to)
{
    std::vector<const Medium*> all{&s.light};
    for (const Film& f : s.layers)
        all.push_back(&f.medium);
    all.push_back(&s.substrate);
    if (s.back)
        all.push_back(&s.beyond);
    for (const Medium* m : all)
        if (m->table != nullptr && (from < 1000 * m->table->lowest_um || to > 1000 * m->table->highest_um))
            return m;
    return nullptr;
}

std::string range_problem(const Stack& s, double from, double to)
{
    const Medium* m = medium_without_data(s, from, to);
    if (m == nullptr)
        return "";
    char words[128];
    std::snprintf(words, sizeof words, "%s has data from %g to %g nm", m->name, 1000 * m->table->lowest_um,
                  1000 * m->table->highest_um);
    return words;
}

namespace {

// The indices of a stack's media at one wavelength, each named medium's data read once however
// many layers name it: a stack of many layers repeats a few media.
class MediumIndices {
public:
    MediumIndices(double nm, bool dispersive) : nm_(nm), dispersive_(dispersive) {}

    complex operator()(const Medium& m)
    {
        if (!dispersive_ || m.table == nullptr)
            return scaled(m, m.index);
        for (int k = 0; k < count_; ++k)
            if (tables_[k] == m.table)
                return scaled(m, values_[k]);
        const complex value = nk_at(*m.table, nm_);
        if (count_ < kept) {
            tables_[count_] = m.table;
            values_[count_++] = value;
        }
        return scaled(m, value);
    }

private:
    static constexpr int kept = 16;
    double nm_;
    bool dispersive_;
    int count_ = 0;
    const NkTable* tables_[kept] = {};
    complex values_[kept];
};

}  // namespace

Indices indices_at(const Stack& s, double nm)
{
    Indices x;
    MediumIndices index(nm, s.dispersive);
    x.n1 = index(s.light).real();
    x.layers.reserve(s.layers.size());
    x.thickness_nm.reserve(s.layers.size());
    for (const Film& f : s.layers) {
        x.layers.push_back(index(f.medium));
        x.thickness_nm.push_back(f.thickness_nm);
    }
    x.substrate = index(s.substrate);
    if (s.back)
        x.beyond = index(s.beyond).real();
    return x;
}

namespace {

// q = N cos(theta) in a medium, on the branch where the wave decays: Im q >= 0, and on the real
// axis the positive root.
complex normal_part(complex n, double along)
{
    complex q = std::sqrt(n * n - along * along);
    if (q.imag() < 0 || (q.imag() == 0 && q.real() < 0))
        q = -q;
    return q;
}

// The coefficients of one interface, a to b, for one polarisation: r, and t of the field that
// is continuous across it (E for s, H for p), so that |t|^2 Re(y_b) / Re(y_a) is the power.
struct Interface {
    complex r, t;
};

// Identical media reflect nothing, whatever the rounding of their q.
Interface interface_s(complex na, complex qa, complex nb, complex qb)
{
    if (na == nb)
        return {0.0, 1.0};
    const complex sum = qa + qb;
    return {(qa - qb) / sum, 2.0 * qa / sum};
}

// `ca` is cos(theta_a), q_a / N_a: exactly the cosine of incidence in the light's medium, so that
// its interface is coefficients_at()'s to the last bit.
Interface interface_p(complex na, complex ca, complex nb, complex qb)
{
    if (na == nb)
        return {0.0, 1.0};
    const complex above = nb * nb * ca, below = na * qb;
    return {(above - below) / (above + below), 2.0 * above / (above + below)};
}

// Equal in every bit, signed zeros apart: then q, a phase or an interface computed from them is
// the same too, and a layer that repeats the one two above it reuses its values.
std::uint64_t bits(double v)
{
    std::uint64_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

bool same(complex a, complex b)
{
    return bits(a.real()) == bits(b.real()) && bits(a.imag()) == bits(b.imag());
}

// One polarisation through the media in order, media[0] the light's: r and t of the whole
// coherent stack, from the last interface up.
struct Pass {
    complex r, t;
};

// `phase[j]` is e^(i beta) across medium j, the same for s and p.
Pass through(const complex* n, const complex* q, const complex* phases, int count, bool p, double cosine)
{
    // Stacks of pairs repeat each interface two beneath: the last two are kept.
    Interface beneath{}, two_beneath{};
    const auto interface_at = [&](int j) {
        if (j == 0)
            return p ? interface_p(n[0], complex(cosine), n[1], q[1]) : interface_s(n[0], q[0], n[1], q[1]);
        if (j + 3 < count && same(n[j], n[j + 2]) && same(q[j], q[j + 2]) && same(n[j + 1], n[j + 3]) &&
            same(q[j + 1], q[j + 3]))
            return two_beneath;
        return p ? interface_p(n[j], q[j] / n[j], n[j + 1], q[j + 1]) : interface_s(n[j], q[j], n[j + 1], q[j + 1]);
    };
    Pass pass{0.0, 1.0};
    for (int j = count - 2; j >= 0; --j) {
        const Interface i = interface_at(j);
        two_beneath = beneath, beneath = i;
        if (j == count - 2) {
            pass = {i.r, i.t};
            continue;
        }
        // The layer j + 1 between this interface and the ones beneath.
        const complex phase = phases[j + 1];
        const complex round = pass.r * phase * phase;
        const complex below = 1.0 + i.r * round;
        pass = {(i.r + round) / below, i.t * pass.t * phase / below};
    }
    return pass;
}

// The power that a pass carries across: |t|^2 Re(y_last) / Re(y_first), y = q (s) or q / N^2 (p).
double carried(const Pass& pass, complex n0, complex q0, complex nz, complex qz, bool p)
{
    const double into = p ? (qz / (nz * nz)).real() : qz.real();
    const double from = p ? (q0 / (n0 * n0)).real() : q0.real();
    // Nothing crosses where the wave beyond is evanescent, or at grazing incidence.
    return into <= 0 || from <= 0 ? 0.0 : std::norm(pass.t) * into / from;
}

}  // namespace

StackResult stack_at(const Indices& x, double nm, double degrees)
{
    StackResult out{};
    if (x.layers.empty() && x.beyond < 0) {
        const Media media{x.n1, x.substrate.real(), x.substrate.imag()};
        const Coefficients c = coefficients_at(media, degrees);
        out.rs = c.rs, out.rp = c.rp;
        reflectances_at(media, degrees, out.Rs, out.Rp);
        out.Ts = 1 - out.Rs, out.Tp = 1 - out.Rp;
        return out;
    }
    double sine = 0, cosine = 0;
    sine_cosine(degrees, sine, cosine);
    const double along = degrees == 0 ? 0.0 : x.n1 * sine;
    // The media from the light's to the substrate, with q and the layers' thicknesses.
    std::vector<complex> n, q;
    std::vector<double> d;
    n.reserve(x.layers.size() + 2), q.reserve(x.layers.size() + 2), d.reserve(x.layers.size() + 2);
    n.emplace_back(x.n1), q.emplace_back(x.n1 * cosine), d.push_back(0.0);
    for (std::size_t j = 0; j < x.layers.size(); ++j) {
        // A layer of no thickness is no layer: its two interfaces are one, exactly.
        if (x.thickness_nm[j] == 0)
            continue;
        n.push_back(x.layers[j]);
        const std::size_t m = n.size() - 1;
        q.push_back(m >= 3 && same(n[m - 2], n[m]) ? q[m - 2] : normal_part(n[m], along));
        d.push_back(x.thickness_nm[j]);
    }
    n.push_back(x.substrate);
    q.push_back(normal_part(x.substrate, along));
    d.push_back(0.0);
    const int count = static_cast<int>(n.size());
    const std::size_t last = n.size() - 1;
    const double k0 = 2 * nearest_pi / nm;
    std::vector<complex> phases;
    phases.reserve(n.size());
    for (std::size_t j = 0; j < n.size(); ++j)
        if (d[j] == 0)
            phases.emplace_back(1.0);
        else if (j >= 3 && same(n[j], n[j - 2]) && bits(d[j]) == bits(d[j - 2]))
            phases.push_back(phases[j - 2]);
        else
            phases.push_back(std::exp(complex(0, k0 * d[j]) * q[j]));

    double R[2], T[2];
    complex r[2];
    for (int p = 0; p < 2; ++p) {
        // At normal incidence s and p are one: r_p = -r_s exactly, and the same powers.
        if (p == 1 && degrees == 0) {
            r[1] = -r[0], R[1] = R[0], T[1] = T[0];
            break;
        }
        const Pass front = through(n.data(), q.data(), phases.data(), count, p == 1, cosine);
        r[p] = front.r;
        R[p] = std::norm(front.r);
        T[p] = carried(front, n[0], q[0], n[last], q[last], p == 1);
        if (x.beyond < 0 || T[p] == 0)
            continue;
        // The slab's back face, incoherent: the light that crosses it reflects between the
        // back face and the stack seen from the slab, each power a geometric series.
        // The slab's side is clear, its index real: its bulk absorbs nothing here.
        const complex slab = x.substrate.real();
        std::vector<complex> rn{slab}, rq{normal_part(slab, along)};
        for (std::size_t j = last; j-- > 0;)
            rn.push_back(n[j]), rq.push_back(q[j]);
        const std::vector<complex> rphases(phases.rbegin(), phases.rend());
        const Pass back = through(rn.data(), rq.data(), rphases.data(), count, p == 1, (rq[0] / rn[0]).real());
        const double inner_r = std::norm(back.r);
        const double inner_t = carried(back, rn[0], rq[0], rn[last], rq[last], p == 1);
        const complex nb = x.beyond, qb = normal_part(nb, along);
        const Interface face = p == 1 ? interface_p(rn[0], rq[0] / rn[0], nb, qb) : interface_s(rn[0], rq[0], nb, qb);
        const double face_r = qb.real() <= 0 ? 1.0 : std::norm(face.r);
        const double bounce = 1 - inner_r * face_r;
        R[p] += bounce > 0 ? T[p] * inner_t * face_r / bounce : 0.0;
        T[p] = bounce > 0 ? T[p] * (1 - face_r) / bounce : 0.0;
    }
    out.rs = r[0], out.rp = r[1];
    out.Rs = R[0], out.Rp = R[1], out.Ts = T[0], out.Tp = T[1];
    return out;
}

StackResult stack_at(const Stack& s, double nm, double degrees)
{
    return stack_at(indices_at(s, nm), nm, degrees);
}

}  // namespace model
