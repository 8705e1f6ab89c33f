// The dispersion formulas of the named media and the interpolation between tabulated points.
#include "model/nk.h"

#include <cmath>

namespace model {

namespace {

// Turns a medium's table and a wavelength in nanometres into n + ik. nk_at() converts to
// micrometres, interpolates n and k where the table has points, then replaces n with formula_n()
// unless the form is tabulated, so points beside a formula supply only k. A coefficient past the
// table's count reads as 0, so a short list is enough for the formulas.
double coefficient(const NkTable& t, int k)
{
    return k < t.coefficient_count ? t.coefficients[k] : 0.0;
}

double formula_n(const NkTable& t, double um)
{
    const double l2 = um * um;
    double n2 = 0;
    switch (t.form) {
    case NkForm::sellmeier:
    case NkForm::sellmeier_squared:
        n2 = 1 + coefficient(t, 0);
        for (int k = 1; k + 1 < t.coefficient_count; k += 2) {
            const double c = coefficient(t, k + 1);
            n2 += coefficient(t, k) * l2 / (l2 - (t.form == NkForm::sellmeier ? c * c : c));
        }
        break;
    case NkForm::power_terms:
        n2 = coefficient(t, 0);
        // A leading 0 skips the whole term: with its other coefficients 0 too, std::pow(0, 0) is
        // 1, and at 1 um the term would be 0 / 0.
        for (int k = 1; k < 9; k += 4)
            if (coefficient(t, k) != 0)
                n2 += coefficient(t, k) * std::pow(um, coefficient(t, k + 1)) /
                      (l2 - std::pow(coefficient(t, k + 2), coefficient(t, k + 3)));
        for (int k = 9; k + 1 < t.coefficient_count; k += 2)
            n2 += coefficient(t, k) * std::pow(um, coefficient(t, k + 1));
        break;
    case NkForm::tabulated:
        break;
    }
    return std::sqrt(n2);
}

}  // namespace

std::complex<double> nk_at(const NkTable& t, double nm)
{
    const double um = nm / 1000;
    double n = 0, k = 0;
    if (t.point_count > 0) {
        // The last point at or below the wavelength, and the next.
        int at = 0;
        // Stopping at the last but one point keeps at + 1 inside the table, so the points must
        // ascend in um and number at least two. A wavelength on the last point gives f = 1.
        while (at + 2 < t.point_count && t.points[at + 1].um <= um)
            ++at;
        const NkPoint& a = t.points[at];
        const NkPoint& b = t.points[at + 1];
        const double f = (um - a.um) / (b.um - a.um);
        n = a.n + f * (b.n - a.n);
        k = a.k + f * (b.k - a.k);
    }
    if (t.form != NkForm::tabulated)
        n = formula_n(t, um);
    return {n, k};
}

}  // namespace model
