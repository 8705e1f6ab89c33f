// Simulated data sets of the bench's kinds (a logger's runs with the table's zero off, volts with
// a dark offset, readings with their uncertainties, a saturating detector, a prism against a
// liquid, a metal mirror), and how often the fit's intervals hold the true values: shared by
// test_fit_bench (a modest count, fixed seed) and fit_coverage (a few hundred, printed).
#pragma once

#include <cmath>
#include <complex>
#include <limits>
#include <random>
#include <vector>

#include "lab/fit.h"
#include "support/textbook.h"

namespace bench_coverage {

// The textbook's Fresnel equations for a far side of complex index n2 + i k2 (k2 0: clear), with
// the program's conventions: 1 past a critical angle; for air and a clear medium, 1 where the
// refraction sine passes 0.9999.
inline void textbook_rs_rp(double n1, double n2, double k2, double angle, bool chart_pair, double& s, double& p)
{
    if (angle >= 90) {
        s = p = 1;
        return;
    }
    if (k2 == 0) {
        const double sine = n1 / n2 * std::sin(angle * 3.14159265358979323846 / 180);
        if (chart_pair && sine > 0.9999) {
            s = p = 1;
            return;
        }
        textbook::reflectance(n1, n2, angle, s, p);
        return;
    }
    const double i = angle * 3.14159265358979323846 / 180;
    const std::complex<double> big(n2, k2);
    std::complex<double> q = std::sqrt(big * big - n1 * n1 * std::sin(i) * std::sin(i));
    if (q.imag() < 0)
        q = -q;
    const double ci = std::cos(i);
    const std::complex<double> rs = (n1 * ci - q) / (n1 * ci + q);
    const std::complex<double> rp = (big * big * ci - n1 * q) / (big * big * ci + n1 * q);
    s = std::norm(rs);
    p = std::norm(rp);
}

struct SetUp {
    const char* name;
    lab::FitOptions options;
    double n, k;            // the medium fitted: n (and k for a metal)
    double other;           // the known medium: n1 with options.n1, n2 with options.n2
    double theta0;          // the table's true zero, degrees
    double scale, offset;   // the readings: scale · R + offset
    double from, to, step;  // angles read
    bool s, p;              // columns measured
    double noise;           // standard deviation of each reading, absolute
    double share;           // and as a share of it
    bool uncertainties;     // the rows give each reading's standard deviation
    double ceiling;         // readings above it read it; NaN for none
    double floor = std::numeric_limits<double>::quiet_NaN();  // readings below it read it
};

inline lab::FitOptions options_with(bool free_scale, bool free_offset, bool free_angle, bool relative = false)
{
    lab::FitOptions o;
    o.free_scale = free_scale, o.free_offset = free_offset, o.free_angle = free_angle, o.relative = relative;
    return o;
}

inline lab::FitOptions known(double n1, double n2, bool complex = false)
{
    lab::FitOptions o;
    o.n1 = n1, o.n2 = n2, o.n2_complex = complex;
    return o;
}

inline lab::FitOptions ceiling_at(double level)
{
    lab::FitOptions o;
    o.ceiling = level;
    return o;
}

inline lab::FitOptions floor_at(double level)
{
    lab::FitOptions o;
    o.floor = level;
    return o;
}

const double none = std::numeric_limits<double>::quiet_NaN();

inline const SetUp set_ups[] = {
    {"a logger's s and p runs in lux, the table 1.5 deg off, from -5 to 80 deg", options_with(true, false, true),
     1.517, 0, 0, 1.5, 250, 0, -5, 80, 2.5, true, true, 0.6, 0, false, none},
    {"volts with a dark offset, 10-80 deg", options_with(true, true, false), 1.517, 0, 0, 0, 3.2, 0.04, 10, 80, 5, true,
     true, 0.01, 0, false, none},
    {"Rs and Rp with their uncertainties, 10-80 deg", lab::FitOptions{}, 1.517, 0, 0, 0, 1, 0, 10, 80, 5, true, true,
     0.002, 0.03, true, none},
    {"3 % of each reading, --relative, 10-85 deg", options_with(false, false, false, true), 1.517, 0, 0, 0, 1, 0, 10,
     85, 5, true, true, 0, 0.03, false, none},
    {"a detector saturating at 0.3, --ceiling 0.3, 10-88 deg", ceiling_at(0.3), 1.517, 0, 0, 0, 1, 0, 10, 88, 3, true,
     true, 0.005, 0, false, 0.3},
    {"a detector reading no less than 0.01, --floor 0.01, 30-75 deg", floor_at(0.01), 1.517, 0, 0, 0, 1, 0, 30, 75, 1.5,
     true, true, 0.003, 0, false, none, 0.01},
    {"a prism of 1.72 against water, --n1 1.72, 20-75 deg", known(1.72, 0), 1.333, 0, 1.72, 0, 1, 0, 20, 75, 2.5, true,
     true, 0.005, 0, false, none},
    {"glass of unknown n against water, --n2 1.333, 20-75 deg", known(0, 1.333), 1.517, 0, 1.333, 0, 1, 0, 20, 75, 2.5,
     true, true, 0.005, 0, false, none},
    {"a silver mirror's Rs and Rp, --n2-complex, 10-80 deg", known(0, 0, true), 0.056, 4.276, 1, 0, 1, 0, 10, 80, 5,
     true, true, 0.002, 0, false, none},
};

// The reflectances the set-up's media give at the true angle.
inline void truth(const SetUp& u, double angle, double& s, double& p)
{
    const lab::FitOptions& o = u.options;
    if (o.n2_complex)
        textbook_rs_rp(1, u.n, u.k, angle, false, s, p);
    else if (o.n1 > 0)
        textbook_rs_rp(o.n1, u.n, 0, angle, false, s, p);
    else if (o.n2 > 0)
        textbook_rs_rp(u.n, o.n2, 0, angle, false, s, p);
    else
        textbook_rs_rp(1, u.n, 0, angle, true, s, p);
}

inline std::vector<lab::Measurement> simulated(const SetUp& u, std::mt19937& random)
{
    // Box-Muller from the generator's own numbers, the same on every standard library.
    auto gauss = [&] {
        const double a = (static_cast<double>(random()) + 1) / 4294967297.0;
        const double b = static_cast<double>(random()) / 4294967296.0;
        return std::sqrt(-2 * std::log(a)) * std::cos(2 * 3.14159265358979323846 * b);
    };
    std::vector<lab::Measurement> rows;
    for (double a = u.from; a <= u.to + 1e-9; a += u.step) {
        double s = 0, p = 0;
        truth(u, std::fabs(a + u.theta0), s, p);
        lab::Measurement m{a, none, none, none};
        const auto reading = [&](double r, int column) {
            const double ideal = u.scale * r + u.offset;
            const double sd = u.noise + u.share * ideal;
            // Readings at total reflection read exactly their value, as a saturated detector does.
            double y = r >= 1 ? ideal : ideal + sd * gauss();
            if (y > u.ceiling)
                y = u.ceiling;
            if (y < u.floor)
                y = u.floor;
            lab::reading(m, column) = y;
            if (u.uncertainties)
                m.uncertainty[column] = sd;
        };
        if (u.s)
            reading(s, lab::rs_value);
        if (u.p)
            reading(p, lab::rp_value);
        rows.push_back(m);
    }
    return rows;
}

struct Tally {
    int sets = 0;
    int held = 0;        // the interval of n holds the true n
    int held_other = 0;  // that of θ0 or k holds the true one (where fitted)
    int refused = 0;
};

inline Tally coverage_of(const SetUp& u, int sets, unsigned seed)
{
    std::mt19937 random(seed);
    Tally t;
    for (int k = 0; k < sets; ++k) {
        const std::vector<lab::Measurement> rows = simulated(u, random);
        lab::Fit fit;
        ++t.sets;
        if (lab::fit_n(rows.data(), nullptr, static_cast<int>(rows.size()), u.options, fit).text != lab::Text::none) {
            ++t.refused;
            continue;
        }
        t.held += u.n >= fit.interval.lower && u.n <= fit.interval.upper;
        if (u.options.free_angle)
            t.held_other += std::fabs(fit.theta0 - u.theta0) <= fit.theta0_uncertainty;
        if (u.options.n2_complex)
            t.held_other += std::fabs(fit.k - u.k) <= fit.k_uncertainty;
    }
    return t;
}

}  // namespace bench_coverage
