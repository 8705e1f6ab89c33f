// One layer's spectrum: model::stack_at()'s recursion from the substrate up (and, with a back
// face, from the slab's side up), cut at the layer. The interfaces beneath and above it do not
// move with its thickness or index, nor does the recursion's state beneath it; the same
// operations in the same order keep every bit.
#include "lab/layer_reflectance.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "model/physics.h"

namespace lab {

namespace {

using complex = std::complex<double>;

#ifdef __EMSCRIPTEN__
// The page's C++ library divides, takes square roots and exponentials of complex numbers out of
// line: the division scales the divisor by a power of two through calls of logb() and scalbn(),
// and the others take the sine and the cosine of one angle apart. These give its bits for less.

// Zero, or far from overflow and from numbers below the normal ones.
bool moderate(double x)
{
    const double a = std::fabs(x);
    return a == 0 || (a >= 0x1p-100 && a <= 0x1p100);
}

// The library's product, whose recovery of an infinite part from two NaNs keeps it out of line.
complex product(complex z, complex w)
{
    const double x = z.real() * w.real() - z.imag() * w.imag(), y = z.real() * w.imag() + z.imag() * w.real();
    return std::isnan(x) && std::isnan(y) ? z * w : complex(x, y);
}

// The library's scaling is exact for moderate parts, and then its quotient is the plain formula's.
complex quotient(complex z, complex w)
{
    const double a = z.real(), b = z.imag(), c = w.real(), d = w.imag();
    if (!moderate(a) || !moderate(b) || !moderate(c) || !moderate(d) || (c == 0 && d == 0))
        return z / w;
    const double denominator = c * c + d * d;
    return {(a * c + b * d) / denominator, (b * c - a * d) / denominator};
}

// r (cos(angle) + i sin(angle)) for finite, non-negative r and finite angle, as the library
// multiplies them. sincos() is sin()'s and cos()'s own reduction and kernels, but for the
// smallest angles, where sin() gives the angle itself.
complex turned(double r, double angle)
{
    if (!(std::fabs(angle) >= 0x1p-26))
        return {r * std::cos(angle), r * std::sin(angle)};
    double sine = 0, cosine = 0;
    sincos(angle, &sine, &cosine);
    return {r * cosine, r * sine};
}

complex root(complex z)
{
    if (!moderate(z.real()) || !moderate(z.imag()))
        return std::sqrt(z);
    return turned(std::sqrt(std::abs(z)), std::arg(z) / 2);
}

complex exponential(complex z)
{
    if (!std::isfinite(z.real()) || !std::isfinite(z.imag()))
        return std::exp(z);
    return turned(std::exp(z.real()), z.imag());
}
#else
complex product(complex z, complex w)
{
    return z * w;
}

complex quotient(complex z, complex w)
{
    return z / w;
}

complex root(complex z)
{
    return std::sqrt(z);
}

complex exponential(complex z)
{
    return std::exp(z);
}
#endif

// q = N cos(theta) on the branch where the wave decays, as the model takes it.
complex normal_part(complex n, double along)
{
    complex q = root(product(n, n) - along * along);
    if (q.imag() < 0 || (q.imag() == 0 && q.real() < 0))
        q = -q;
    return q;
}

using Pass = LayerReflectance::Pass;

// r, and t of the field continuous across it when `with_t`, of the interface a to b; `ca` is
// cos(theta_a), taken for p only.
Pass interface(bool p, complex na, complex qa, complex ca, complex nb, complex qb, bool with_t)
{
    if (na == nb)
        return {0.0, 1.0};
    if (!p) {
        const complex sum = qa + qb;
        return {quotient(qa - qb, sum), with_t ? quotient(2.0 * qa, sum) : 0.0};
    }
    const complex above = product(product(nb, nb), ca), below = product(na, qb);
    return {quotient(above - below, above + below), with_t ? quotient(2.0 * above, above + below) : 0.0};
}

// The stack one interface up, `s` beneath it across a medium of phase factor `phase`.
Pass up(const Pass& interface, const Pass& s, complex phase, bool with_t)
{
    const complex round = product(product(s.r, phase), phase);
    const complex below = 1.0 + product(interface.r, round);
    return {quotient(interface.r + round, below),
            with_t ? quotient(product(product(interface.t, s.t), phase), below) : 0.0};
}

// The power a pass carries across, from Re(y) of its last medium `into` and its first `from`.
double carried(const Pass& s, double into, double from)
{
    return into <= 0 || from <= 0 ? 0.0 : std::norm(s.t) * into / from;
}

// Equal in every bit: then q and the interfaces computed from them are the same too.
bool same(complex a, complex b)
{
    std::uint64_t bits[4];
    const double parts[4] = {a.real(), a.imag(), b.real(), b.imag()};
    std::memcpy(bits, parts, sizeof bits);
    return bits[0] == bits[2] && bits[1] == bits[3];
}

}  // namespace

LayerReflectance::LayerReflectance(const std::vector<model::Indices>& at, const std::vector<double>& nm,
                             std::size_t layer, double degrees)
    : at_(at), nm_(nm), layer_(layer), degrees_(degrees), polarisations_(degrees == 0 ? 1 : 2),
      back_(!at.empty() && at[0].beyond >= 0)
{
    double sine = 0;
    model::sine_cosine(degrees, sine, cosine_);
    wavelengths_.resize(at.size());
    std::vector<complex> n, q, phase, rn, rq;
    for (std::size_t k = 0; k < at.size(); ++k) {
        const model::Indices& x = at[k];
        Wavelength& w = wavelengths_[k];
        w.k0 = 2 * model::nearest_pi / nm[k];
        w.along = degrees == 0 ? 0.0 : x.n1 * sine;
        // The media as the model keeps them, layers of no thickness left out; the layer's own
        // place held, its values filled in by at().
        n.assign(1, x.n1), q.assign(1, x.n1 * cosine_), phase.assign(1, 1.0);
        std::size_t f = 0;
        for (std::size_t j = 0; j < x.layers.size(); ++j) {
            if (j == layer) {
                f = n.size();
                n.push_back(x.layers[j]), q.emplace_back(), phase.emplace_back();
                continue;
            }
            if (x.thickness_nm[j] == 0)
                continue;
            n.push_back(x.layers[j]);
            q.push_back(normal_part(x.layers[j], w.along));
            phase.push_back(std::exp(complex(0, w.k0 * x.thickness_nm[j]) * q.back()));
        }
        n.push_back(x.substrate), q.push_back(normal_part(x.substrate, w.along)), phase.emplace_back(1.0);
        w.front = cut_of(n, q, phase, f, cosine_);
        if (!back_)
            continue;
        // From the slab's side, clear, up to the light's; then its back face.
        const std::size_t last = n.size() - 1;
        const complex slab = x.substrate.real();
        rn.assign(1, slab), rq.assign(1, normal_part(slab, w.along));
        for (std::size_t j = last; j-- > 0;)
            rn.push_back(n[j]), rq.push_back(q[j]);
        w.back = cut_of(rn, rq, std::vector<complex>(phase.rbegin(), phase.rend()), last - f, (rq[0] / rn[0]).real());
        const complex nb = x.beyond, qb = normal_part(nb, w.along);
        for (int p = 0; p < polarisations_; ++p) {
            const auto y = [&](complex a, complex b) { return p == 1 ? (b / (a * a)).real() : b.real(); };
            w.into[0][p] = y(n[last], q[last]), w.from[0][p] = y(n[0], q[0]);
            w.into[1][p] = y(rn[last], rq[last]), w.from[1][p] = y(rn[0], rq[0]);
            const Pass face = interface(p == 1, rn[0], rq[0], rq[0] / rn[0], nb, qb, false);
            w.face_r[p] = qb.real() <= 0 ? 1.0 : std::norm(face.r);
        }
    }
}

LayerReflectance::Cut LayerReflectance::cut_of(const std::vector<complex>& n, const std::vector<complex>& q,
                                         const std::vector<complex>& phase, std::size_t f, double cosine)
{
    // The light's side's interface takes its cosine exactly, as the model's does.
    const auto ca = [&](std::size_t j) { return j == 0 ? complex(cosine) : q[j] / n[j]; };
    const auto interface_at = [&](int p, std::size_t j) {
        return interface(p == 1, n[j], q[j], ca(j), n[j + 1], q[j + 1], back_);
    };
    const std::size_t count = n.size();
    Cut cut;
    cut.n_above = n[f - 1], cut.q_above = q[f - 1], cut.ca_above = ca(f - 1);
    cut.n_beneath = n[f + 1], cut.q_beneath = q[f + 1], cut.phase_beneath = phase[f + 1];
    cut.on_last = f + 2 == count;
    for (int p = 0; p < polarisations_ && !cut.on_last; ++p) {
        Pass s = interface_at(p, count - 2);
        for (std::size_t j = count - 2; j-- > f + 1;)
            s = up(interface_at(p, j), s, phase[j + 1], back_);
        cut.beneath[p] = s;
    }
    cut.above_from = above_phase_.size();
    cut.above_count = f - 1;
    for (std::size_t j = f - 1; j-- > 0;) {
        for (int p = 0; p < polarisations_; ++p)
            above_[p].push_back(interface_at(p, j));
        above_phase_.push_back(phase[j + 1]);
    }
    return cut;
}

void LayerReflectance::enter(Cut& cut, complex index, complex q) const
{
    for (int p = 0; p < polarisations_; ++p) {
        // The cosine is the p interface's alone.
        const complex ca = p == 1 ? quotient(q, index) : complex();
        const Pass beneath = interface(p == 1, index, q, ca, cut.n_beneath, cut.q_beneath, back_);
        cut.on[p] = cut.on_last ? beneath : up(beneath, cut.beneath[p], cut.phase_beneath, back_);
        cut.top[p] = interface(p == 1, cut.n_above, cut.q_above, cut.ca_above, index, q, back_);
    }
}

LayerReflectance::Pass LayerReflectance::through(const Cut& cut, int p, complex phase) const
{
    Pass s = up(cut.top[p], cut.on[p], phase, back_);
    for (std::size_t i = 0; i < cut.above_count; ++i)
        s = up(above_[p][cut.above_from + i], s, above_phase_[cut.above_from + i], back_);
    return s;
}

double LayerReflectance::fallback(std::size_t k, double d, complex index)
{
    model::Indices& x = at_[k];
    x.layers[layer_] = index;
    x.thickness_nm[layer_] = d;
    const model::StackResult r = model::stack_at(x, nm_[k], degrees_);
    return (r.Rs + r.Rp) / 2;
}

double LayerReflectance::at(std::size_t k, double d, complex index)
{
    // A layer of no thickness is no layer at all.
    if (d == 0)
        return fallback(k, d, index);
    Wavelength& w = wavelengths_[k];
    if (!w.cached || !same(index, w.last_index)) {
        w.cached = true, w.last_index = index;
        w.q = normal_part(index, w.along);
        enter(w.front, index, w.q);
        if (back_)
            enter(w.back, index, w.q);
    }
    const complex phase = exponential(product(complex(0, w.k0 * d), w.q));
    double R[2] = {0, 0};
    for (int p = 0; p < polarisations_; ++p) {
        const Pass front = through(w.front, p, phase);
        R[p] = std::norm(front.r);
        const double T = back_ ? carried(front, w.into[0][p], w.from[0][p]) : 0.0;
        if (T == 0)
            continue;
        // The slab's back face, incoherent: a geometric series of bounces between it and the stack.
        const Pass back = through(w.back, p, phase);
        const double inner_r = std::norm(back.r), inner_t = carried(back, w.into[1][p], w.from[1][p]);
        const double bounce = 1 - inner_r * w.face_r[p];
        R[p] += bounce > 0 ? T * inner_t * w.face_r[p] / bounce : 0.0;
    }
    if (polarisations_ == 1)
        R[1] = R[0];
    return (R[0] + R[1]) / 2;
}

}  // namespace lab
