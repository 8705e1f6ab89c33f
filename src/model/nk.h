// The optical constants of the named media against the wavelength, as their sources publish
// them: a dispersion formula for n, or tabulated n and k read between their points by linear
// interpolation in wavelength. The tables themselves are generated (data/nktbl/nktbl.cpp).
#pragma once

#include <complex>

namespace model {

enum class NkForm {
    sellmeier,           // n^2 - 1 = C1 + sum C(2i) l^2 / (l^2 - C(2i+1)^2)
    sellmeier_squared,   // the same with the C(2i+1) already squared (um^2)
    power_terms,         // n^2 = C1 + C2 l^C3 / (l^2 - C4^C5) + C6 l^C7 / (l^2 - C8^C9) + C10 l^C11 ...
    tabulated,           // n and k from the points alone
};

struct NkPoint {
    double um;  // wavelength in micrometres
    double n;
    double k;
};

// One source's data: a formula for n with its coefficients (none for `tabulated`), and points
// of n and k (tabulated) or of k alone beside a formula (n unused then, 0).
struct NkTable {
    const char* file;    // the input it came from, without ".yml"
    const char* source;  // its first reference, as the manual cites it
    NkForm form;
    int coefficient_count;
    int point_count;
    const double* coefficients;
    const NkPoint* points;
    double lowest_um, highest_um;  // where the data hold, both formula and points
};

extern const NkTable nk_tables[];
extern const int nk_table_count;

// The table generated from the input file named `file` (without ".yml"), or null.
const NkTable* nk_table(const char* file);

// N = n + i k at `nm` nanometres, which must lie within the table's range.
std::complex<double> nk_at(const NkTable& table, double nm);

}  // namespace model
