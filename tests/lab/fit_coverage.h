// Simulated students' data sets at a known n, and how often the fit's stated interval holds that
// n: shared by test_fit (a modest count, fixed seed) and fit_coverage (a few hundred, printed).
#pragma once

#include <cmath>
#include <random>
#include <vector>

#include "model/state.h"
#include "lab/fit.h"
#include "support/textbook.h"

namespace coverage {

struct SetUp {
    const char* name;
    double n;
    int direction;
    double from, to, step;  // angles in degrees
    bool only_p;
    double noise;  // standard deviation of the Gaussian noise on each value
};

// Readings past the critical angle read exactly 1, as a saturated detector gives them.
inline const SetUp set_ups[] = {
    {"Rs and Rp, 10-80 deg every 10, air into glass", 1.517, 1, 10, 80, 10, false, 0.005},
    {"Rp only, 50-62 deg every 1, near Brewster's angle", 1.517, 1, 50, 62, 1, true, 0.002},
    {"Rs and Rp, 5-85 deg every 5, glass into air, 100 % past 41.2 deg", 1.517, 2, 5, 85, 5, false, 0.01},
};

inline std::vector<lab::Measurement> simulated(const SetUp& u, std::mt19937& random)
{
    // Box-Muller from the generator's own numbers, the same on every standard library.
    auto gauss = [&] {
        const double a = (static_cast<double>(random()) + 1) / 4294967297.0;
        const double b = static_cast<double>(random()) / 4294967296.0;
        return std::sqrt(-2 * std::log(a)) * std::cos(2 * 3.14159265358979323846 * b);
    };
    const double none = std::nan("");
    std::vector<lab::Measurement> rows;
    for (double a = u.from; a <= u.to + 1e-9; a += u.step) {
        double s = 0, p = 0;
        if (u.direction == 1)
            textbook::reflectance(1, u.n, a, s, p);
        else
            textbook::reflectance(u.n, 1, a, s, p);
        const double rs = s >= 1 ? 1 : s + u.noise * gauss();
        const double rp = p >= 1 ? 1 : p + u.noise * gauss();
        rows.push_back({a, u.only_p ? none : rs, rp, none});
    }
    return rows;
}

struct Tally {
    int sets = 0;
    int held = 0;     // the interval, or the second range, holds the true n
    int refused = 0;  // no result (at the limit of the range)
};

inline Tally coverage_of(const SetUp& u, int sets, unsigned seed)
{
    std::mt19937 random(seed);
    Tally t;
    for (int k = 0; k < sets; ++k) {
        const std::vector<lab::Measurement> rows = simulated(u, random);
        lab::FitOptions options;
        options.direction = u.direction;
        lab::Fit fit;
        ++t.sets;
        if (lab::fit_n(rows.data(), nullptr, static_cast<int>(rows.size()), options, fit).text !=
            lab::Text::none) {
            ++t.refused;
            continue;
        }
        const auto in = [&](const lab::Range& r) { return u.n >= r.lower && u.n <= r.upper; };
        t.held += in(fit.interval) || in(fit.second);
    }
    return t;
}

}  // namespace coverage
