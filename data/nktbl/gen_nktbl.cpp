// Generates the optical constants' source (nktbl.cpp) from the database files in
// data/nktbl/inputs/: each file's formula and coefficients, or its tabulated points, as the file
// gives them, digit for digit, and its range.
// Usage: gen_nktbl <output file>. Writes nothing unless every file reads and every check value
// holds.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gen_common.h"  // the CRC, writing the output
#include "model/nk.h"    // the table's types and nk_at(), which the checks evaluate

namespace {

// The inputs in the table's order.
const char* const files[] = {
    "H2O-Daimon-20.0C", "N-BK7-SCHOTT", "SiO2-Malitson", "Al2O3-Malitson-o",
    "C-Peter",          "Al-Rakic",     "Ag-Johnson",    "Au-Johnson",
    "Cu-Johnson",       "MgF2-Dodge-o", "TiO2-Devore-o", "ZnS-Debenham",
};

bool problem(const std::string& what)
{
    if (!what.empty())
        std::fprintf(stderr, "gen_nktbl: %s\n", what.c_str());
    return what.empty();
}

// One file as read: the numbers kept as their text, so that the table has the file's digits.
struct Read {
    std::string name;
    std::string source;  // the first line of REFERENCES
    std::vector<std::string> references;  // all of its lines
    std::string form;    // "formula 1", "formula 2", "formula 4" or "tabulated nk"
    std::vector<std::string> coefficients;
    std::string range[2];
    std::vector<std::vector<std::string>> points;  // wavelength n k, or wavelength k
    bool k_only = false;                            // the points are "tabulated k"
    unsigned long crc = 0;
};

std::vector<std::string> words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

std::string trimmed(const std::string& s)
{
    const std::size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The few keys of the database's files that the table needs, line by line: REFERENCES, and in
// DATA each entry's type, wavelength_range, coefficients and data block.
std::string read_file(const std::string& folder, const std::string& name, Read& r)
{
    std::ifstream in(folder + "/" + name + ".yml", std::ios::binary);
    if (!in)
        return "cannot read " + folder + "/" + name + ".yml";
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    r.name = name;
    r.crc = gendata::crc32_of(text);
    std::istringstream lines(text);
    enum { none, references, data, block } where = none;
    std::string entry;
    for (std::string line; std::getline(lines, line);) {
        const std::string t = trimmed(line);
        if (!line.empty() && line[0] != ' ') {
            where = line.rfind("REFERENCES:", 0) == 0 ? references : line.rfind("DATA:", 0) == 0 ? data : none;
            continue;
        }
        if (where == references) {
            if (r.source.empty() && !t.empty())
                r.source = t;
            if (!t.empty())
                r.references.push_back(t);
            continue;
        }
        if (where == block && line.rfind("        ", 0) == 0) {
            const std::vector<std::string> w = words(t);
            if (w.size() != (entry == "tabulated k" ? 2U : 3U))
                return name + ": a data line of " + std::to_string(w.size()) + " numbers";
            r.points.push_back(w);
            continue;
        }
        if (where == block)
            where = data;
        if (where != data)
            continue;
        if (t.rfind("- type: ", 0) == 0) {
            entry = t.substr(8);
            if (entry == "tabulated k")
                r.k_only = true;
            else if (!r.form.empty())
                return name + ": more than one source of n";
            else
                r.form = entry;
        } else if (t.rfind("wavelength_range: ", 0) == 0) {
            const std::vector<std::string> w = words(t.substr(18));
            if (w.size() != 2)
                return name + ": a wavelength_range of " + std::to_string(w.size()) + " numbers";
            r.range[0] = w[0], r.range[1] = w[1];
        } else if (t.rfind("coefficients: ", 0) == 0) {
            r.coefficients = words(t.substr(14));
        } else if (t == "data: |") {
            where = block;
        }
    }
    if (r.form != "formula 1" && r.form != "formula 2" && r.form != "formula 4" && r.form != "tabulated nk")
        return name + ": n comes from \"" + r.form + "\", which the table does not know";
    if ((r.form == "tabulated nk") != r.coefficients.empty())
        return name + ": coefficients where none belong, or none where they do";
    if (r.form == "tabulated nk" || r.k_only) {
        if (r.points.size() < 2)
            return name + ": fewer than two points";
        // Points in rising wavelength, and a formula's range within them.
        for (std::size_t k = 1; k < r.points.size(); ++k)
            if (!(std::stod(r.points[k][0]) > std::stod(r.points[k - 1][0])))
                return name + ": the wavelengths do not rise at " + r.points[k][0];
    }
    if (r.form == "tabulated nk") {
        r.range[0] = r.points.front()[0], r.range[1] = r.points.back()[0];
    } else if (r.range[0].empty()) {
        return name + ": a formula without its wavelength_range";
    } else if (r.k_only && (std::stod(r.points.front()[0]) > std::stod(r.range[0]) ||
                            std::stod(r.points.back()[0]) < std::stod(r.range[1]))) {
        return name + ": the points of k do not span the formula's range";
    }
    if (r.source.empty())
        return name + ": no REFERENCES";
    return "";
}

std::string identifier(const std::string& name)
{
    std::string id;
    for (const char c : name)
        id += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ? c : '_';
    return id;
}

const char* form_name(const std::string& form)
{
    return form == "formula 1"   ? "NkForm::sellmeier"
           : form == "formula 2" ? "NkForm::sellmeier_squared"
           : form == "formula 4" ? "NkForm::power_terms"
                                 : "NkForm::tabulated";
}

// A C++ string literal of the text, which is ASCII or UTF-8.
std::string literal(const std::string& s)
{
    std::string out = "\"";
    for (const char c : s)
        out += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
    return out + "\"";
}

// The tables as this program writes them, parsed back into memory for the checks.
struct Built {
    std::vector<std::vector<double>> coefficients;
    std::vector<std::vector<model::NkPoint>> points;
    std::vector<model::NkTable> tables;
};

void build(const std::vector<Read>& reads, Built& b)
{
    b.coefficients.resize(reads.size());
    b.points.resize(reads.size());
    for (std::size_t f = 0; f < reads.size(); ++f) {
        const Read& r = reads[f];
        for (const std::string& c : r.coefficients)
            b.coefficients[f].push_back(std::stod(c));
        for (const auto& p : r.points)
            b.points[f].push_back(p.size() == 3 ? model::NkPoint{std::stod(p[0]), std::stod(p[1]), std::stod(p[2])}
                                                : model::NkPoint{std::stod(p[0]), 0, std::stod(p[1])});
    }
    for (std::size_t f = 0; f < reads.size(); ++f) {
        const Read& r = reads[f];
        const model::NkForm form = r.form == "formula 1"   ? model::NkForm::sellmeier
                                   : r.form == "formula 2" ? model::NkForm::sellmeier_squared
                                   : r.form == "formula 4" ? model::NkForm::power_terms
                                                           : model::NkForm::tabulated;
        b.tables.push_back({files[f], "", form, static_cast<int>(b.coefficients[f].size()),
                            static_cast<int>(b.points[f].size()), b.coefficients[f].data(), b.points[f].data(),
                            std::stod(r.range[0]), std::stod(r.range[1])});
    }
}

// The check values of the inputs' README, each to its last digit.
struct Check {
    const char* file;
    double nm;
    double n, k;
    double within;
};
const Check checks[] = {
    {"N-BK7-SCHOTT", 587.6, 1.51680, -1, 5e-6},   {"SiO2-Malitson", 587.6, 1.45846, -1, 5e-6},
    {"H2O-Daimon-20.0C", 589, 1.33336, -1, 5e-6}, {"Ag-Johnson", 632.8, 0.0563, 4.276, 5e-4},
    {"C-Peter", 589.3, 2.4173, -1, 5e-5},         {"TiO2-Devore-o", 589.3, 2.6129, -1, 5e-5},
    {"ZnS-Debenham", 589.3, 2.3669, -1, 5e-5},    {"MgF2-Dodge-o", 589.3, 1.3777, -1, 5e-5},
    {"Al2O3-Malitson-o", 589.3, 1.7681, -1, 5e-5}, {"Al-Rakic", 632.8, 1.448, 7.537, 5e-4},
    {"Au-Johnson", 632.8, 0.184, 3.431, 5e-4},    {"Cu-Johnson", 632.8, 0.270, 3.408, 5e-4},
    {"TiO2-Devore-o", 550, 2.64794, -1, 5e-6},
};

bool checks_hold(const Built& b)
{
    bool ok = true;
    for (const Check& c : checks)
        for (const model::NkTable& t : b.tables)
            if (std::string(t.file) == c.file) {
                const std::complex<double> v = model::nk_at(t, c.nm);
                std::fprintf(stderr, "gen_nktbl: %-18s %6.1f nm  n = %.6f  k = %.6g\n", c.file, c.nm, v.real(),
                             v.imag());
                if (std::fabs(v.real() - c.n) > c.within || (c.k >= 0 && std::fabs(v.imag() - c.k) > c.within))
                    ok = problem(std::string(c.file) + " at " + std::to_string(c.nm) + " nm is not the check value");
            }
    return ok;
}

std::string render(const std::vector<Read>& reads)
{
    std::string s =
        "// The optical constants of the named media against the wavelength (model/nk.h): each\n"
        "// source's dispersion formula with its coefficients, or its tabulated n and k, digit for\n"
        "// digit as the source file gives them, and the range where they hold (micrometres).\n"
        "//\n"
        "// Generated by data/nktbl/gen_nktbl.cpp. Do not edit by hand.\n"
        "// Regenerate with: cmake --build build --target regen-nktbl\n"
        "// (which runs: gen_nktbl data/nktbl/nktbl.cpp, reading data/nktbl/inputs/)\n"
        "//\n"
        "// Inputs: the files of data/nktbl/inputs/, copied byte for byte from the refractiveindex.info\n"
        "// database (M. N. Polyanskiy, Sci. Data 11, 94 (2024)), renamed <material>-<source>.yml;\n"
        "// data/nktbl/inputs/README.md gives each file's original path and check values.\n"
        "// Database commit: 6633f3ab7cd25ee4c5aa85a620b7ed843f02d90c\n"
        "// Licence: the inputs are in the public domain (CC0 1.0); the table is this project's own\n"
        "// (MIT). Each source is cited below.\n"
        "//\n"
        "// file                 CRC-32      form            range (um)      points\n";
    for (const Read& r : reads) {
        char line[160];
        std::snprintf(line, sizeof line, "// %-20s 0x%08lX  %-15s %-15s %zu%s\n", r.name.c_str(), r.crc,
                      r.form.c_str(), (r.range[0] + "-" + r.range[1]).c_str(), r.points.size(),
                      r.k_only ? " (k only)" : "");
        s += line;
    }
    s += "\n#include \"model/nk.h\"\n\nnamespace model {\n\nnamespace {\n";
    for (const Read& r : reads) {
        const std::string id = identifier(r.name);
        s += "\n// " + r.name + ":\n";
        for (const std::string& line : r.references)
            s += "//   " + line + "\n";
        if (!r.coefficients.empty()) {
            s += "const double " + id + "_coefficients[] = {";
            for (std::size_t k = 0; k < r.coefficients.size(); ++k)
                s += (k == 0 ? "" : ", ") + r.coefficients[k];
            s += "};\n";
        }
        if (!r.points.empty()) {
            s += "const NkPoint " + id + "_points[] = {\n";
            for (const auto& p : r.points)
                s += "    {" + p[0] + ", " + (p.size() == 3 ? p[1] + ", " + p[2] : "0, " + p[1]) + "},\n";
            s += "};\n";
        }
    }
    s += "\n}  // namespace\n\nconst NkTable nk_tables[] = {\n";
    for (const Read& r : reads) {
        const std::string id = identifier(r.name);
        s += "    {" + literal(r.name) + ", " + literal(r.source) + ", " + form_name(r.form) + ", ";
        s += std::to_string(r.coefficients.size()) + ", " + std::to_string(r.points.size()) + ", ";
        s += r.coefficients.empty() ? "nullptr, " : id + "_coefficients, ";
        s += r.points.empty() ? "nullptr, " : id + "_points, ";
        s += r.range[0] + ", " + r.range[1] + "},\n";
    }
    s += "};\nconst int nk_table_count = " + std::to_string(reads.size()) + ";\n\n}  // namespace model\n";
    return s;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        problem("usage: gen_nktbl <output file>");
        return 2;
    }
    std::vector<Read> reads;
    for (const char* name : files) {
        Read r;
        if (!problem(read_file(NKTBL_INPUTS, name, r)))
            return 1;
        reads.push_back(r);
    }
    Built built;
    build(reads, built);
    if (!checks_hold(built)) {
        problem("check values do not hold; table not written");
        return 1;
    }
    return problem(gendata::write_file(argv[1], render(reads))) ? 0 : 1;
}
