// A film's thickness from its spectrum, against a minimiser of the test's own: spectra simulated
// by the single-layer Airy formula written here apart from the program's stack (on a slide with
// its back face too), with noise, a start of the thickness 30 % off either way, thin films below
// one fringe and thick ones of many, a free scale, the index fitted too; the warnings of a poor
// fit and of two fringe orders the data do not tell apart; and the interval holding the true
// thickness about two times in three.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>
#include <string>
#include <vector>

#include "lab/thickness_fit.h"

namespace {

// The note in the command line's words.
std::string en(const lab::Note& note)
{
    return lab::words(note, lab::Lang::en);
}

constexpr double pi = 3.14159265358979323846;

// Air, one layer of index n and thickness d, a substrate of index ns, at normal incidence.
double airy(double n, double d, double ns, double nm)
{
    const double r01 = (1 - n) / (1 + n), r12 = (n - ns) / (n + ns);
    const std::complex<double> z = std::polar(1.0, 4 * pi * n * d / nm);
    return std::norm((r01 + r12 * z) / (1.0 + r01 * r12 * z));
}

// The same on a thick clear slab whose back face meets air, the two faces summed incoherently:
// a clear film reflects as much from either side, so R = Rf + (1 - Rf)^2 Rb / (1 - Rf Rb).
double slide(double n, double d, double ns, double nm)
{
    const double rf = airy(n, d, ns, nm), rb = (ns - 1) * (ns - 1) / ((ns + 1) * (ns + 1));
    return rf + (1 - rf) * (1 - rf) * rb / (1 - rf * rb);
}

using Model = double (*)(double, double, double, double);

struct Simulated {
    std::vector<double> nm, R;
};

Simulated simulated(double n, double d, double ns, double from, double to, int count, double noise, double scale,
                    unsigned seed, Model model = airy)
{
    std::mt19937 random(seed);
    auto gauss = [&] {
        const double a = (static_cast<double>(random()) + 1) / 4294967297.0;
        const double b = static_cast<double>(random()) / 4294967296.0;
        return std::sqrt(-2 * std::log(a)) * std::cos(2 * pi * b);
    };
    Simulated s;
    for (int k = 0; k < count; ++k) {
        const double w = from + (to - from) * k / (count - 1);
        s.nm.push_back(w);
        s.R.push_back(scale * model(n, d, ns, w) + noise * gauss());
    }
    return s;
}

// The sum of squares at d, the scale at its least squares when free.
double squares(const Simulated& s, double n, double d, double ns, bool free_scale, Model model)
{
    std::vector<double> m;
    double ym = 0, mm = 0;
    for (std::size_t k = 0; k < s.nm.size(); ++k) {
        m.push_back(model(n, d, ns, s.nm[k]));
        ym += s.R[k] * m.back();
        mm += m.back() * m.back();
    }
    const double a = free_scale ? ym / mm : 1;
    double sum = 0;
    for (std::size_t k = 0; k < m.size(); ++k)
        sum += (s.R[k] - a * m[k]) * (s.R[k] - a * m[k]);
    return sum;
}

// Brute force: every 0.25 nm from 10 nm to 10 um, then ever finer steps about the best.
double brute_force(const Simulated& s, double n, double ns, bool free_scale, Model model = airy)
{
    double best = 10, least = squares(s, n, best, ns, free_scale, model);
    for (double d = 10; d <= 10000; d += 0.25) {
        const double v = squares(s, n, d, ns, free_scale, model);
        if (v < least)
            least = v, best = d;
    }
    for (double h = 0.01; h > 1e-6; h /= 5)
        for (int i = -10; i <= 10; ++i) {
            const double d = best + i * h;
            const double v = squares(s, n, d, ns, free_scale, model);
            if (v < least)
                least = v, best = d;
        }
    return best;
}

model::Stack one_layer(double n, double start_nm, double ns)
{
    model::Stack stack;
    model::Medium layer, substrate;
    layer.index = {n, 0};
    substrate.index = {ns, 0};
    stack.layers.push_back({layer, start_nm});
    stack.substrate = substrate;
    return stack;
}

TEST(ThicknessFit, FindsTheLeastOfAnIndependentBruteForceScan)
{
    const struct {
        const char* name;
        double d, start_share, noise, scale;
        bool free_scale;
        Model model;
    } cases[] = {
        {"thin, below one fringe", 80, 1.3, 0.002, 1, false, airy},
        {"a quarter wave, start 30 % low", 100, 0.7, 0.001, 1, false, airy},
        {"a few fringes, start 30 % high", 1234, 1.3, 0.002, 1, false, airy},
        {"many fringes", 7777, 0.7, 0.002, 1, false, airy},
        {"a free scale, a few fringes", 2100, 1.3, 0.002, 0.8, true, airy},
        {"no noise", 555, 1.0, 0, 1, false, airy},
        {"a slide's back face", 612, 0.7, 0.002, 1, false, slide},
        {"a slide's back face, many fringes", 5432, 1.3, 0.002, 1, false, slide},
    };
    const double n = 1.38, ns = 1.52;
    unsigned seed = 1;
    for (const auto& c : cases) {
        const Simulated s = simulated(n, c.d, ns, 400, 800, 201, c.noise, c.scale, seed++, c.model);
        lab::ThicknessOptions options;
        options.free_scale = c.free_scale;
        model::Stack stack = one_layer(n, c.d * c.start_share, ns);
        stack.back = c.model == slide;
        lab::ThicknessFit fit;
        ASSERT_EQ(en(lab::fit_thickness(stack, s.nm, s.R, options, fit)), "") << c.name;
        const double expected = brute_force(s, n, ns, c.free_scale, c.model);
        EXPECT_NEAR(fit.d, expected, 1e-3 + 1e-6 * expected) << c.name;
        EXPECT_TRUE(fit.rivals.empty()) << c.name;
        EXPECT_EQ(fit.poor, 0) << c.name;
        EXPECT_LE(fit.d_lower, fit.d) << c.name;
        EXPECT_GE(fit.d_upper, fit.d) << c.name;
        EXPECT_EQ(fit.stack.layers[0].thickness_nm, fit.d) << c.name;
        if (c.free_scale) {
            EXPECT_NEAR(fit.scale, c.scale, 0.02) << c.name;
        }
    }
}

TEST(ThicknessFit, FitsTheIndexTooWithItsUncertainty)
{
    const double n = 1.46, d = 900, ns = 1.52;
    const Simulated s = simulated(n, d, ns, 400, 800, 201, 0.001, 1, 3);
    lab::ThicknessOptions options;
    options.fit_index = true;
    lab::ThicknessFit fit;
    ASSERT_EQ(en(lab::fit_thickness(one_layer(1.38, 700, ns), s.nm, s.R, options, fit)), "");
    EXPECT_NEAR(fit.n, n, 4 * fit.n_uncertainty + 1e-9);
    EXPECT_GT(fit.n_uncertainty, 0);
    EXPECT_NEAR(fit.d, d, 4 * (fit.d_upper - fit.d) + 1e-9);
    // The least is the brute force's at the fitted index.
    EXPECT_NEAR(fit.d, brute_force(s, fit.n, ns, false), 1e-2);
    EXPECT_EQ(fit.stack.layers[0].medium.index.real(), fit.n);
}

// The stack a fit of the index leaves is the fit's model at the fitted values, to the last bit:
// its spectrum leaves the fit's own residuals. A typed index is the fitted n; a named medium's
// dispersion is scaled to it, from its own data when the start already carries a factor, and
// the index of the fitted stack at the middle wavelength is the fitted n. At an angle and on a
// slide's back face too. The factor stays within those the layers' text takes, so that the
// fitted stack as --layers writes it reads back, even where the data ask for more.
TEST(ThicknessFit, TheFittedStackIsTheFittedModel)
{
    const double d = 900, ns = 1.52;
    const struct {
        const char* name;
        const char* layer;
        double n, degrees;
        bool back;
    } cases[] = {
        {"typed", "1.38:700", 1.41, 0, false},
        {"typed at 30 degrees on a slide", "1.38:700", 1.41, 30, true},
        {"named", "MgF2:700", 1.41, 0, false},
        {"named, its start scaled", "MgF2*1.05:700", 1.41, 0, false},
        {"named at 30 degrees", "MgF2:700", 1.41, 30, false},
        {"named on a slide", "MgF2:700", 1.41, 0, true},
        {"named, the data far above twice its index", "MgF2:700", 3.2, 0, false},
    };
    unsigned seed = 11;
    for (const auto& c : cases) {
        const Simulated s = simulated(c.n, d, ns, 400, 800, 201, 0.001, 1, seed++, c.back ? slide : airy);
        model::Stack stack = one_layer(1.38, 700, ns);
        ASSERT_EQ(model::parse_layers(c.layer, stack.layers), "") << c.name;
        stack.back = c.back;
        lab::ThicknessOptions options;
        options.fit_index = true;
        options.degrees = c.degrees;
        lab::ThicknessFit fit;
        ASSERT_EQ(en(lab::fit_thickness(stack, s.nm, s.R, options, fit)), "") << c.name;
        double squares = 0;
        for (std::size_t k = 0; k < s.nm.size(); ++k) {
            const model::StackResult r = model::stack_at(fit.stack, s.nm[k], c.degrees);
            const double m = (r.Rs + r.Rp) / 2;
            squares += (s.R[k] - m) * (s.R[k] - m);
        }
        EXPECT_EQ(std::sqrt(squares / static_cast<double>(s.nm.size())), fit.rms) << c.name;
        const model::Medium& fitted = fit.stack.layers[0].medium;
        EXPECT_EQ(fit.stack.layers[0].thickness_nm, fit.d) << c.name;
        EXPECT_DOUBLE_EQ(model::index_at(fitted, 600, true).real(), fit.n) << c.name;
        EXPECT_EQ(fitted.name, stack.layers[0].medium.name) << c.name;
        EXPECT_GE(fitted.factor, model::factor_lowest) << c.name;
        EXPECT_LE(fitted.factor, model::factor_highest) << c.name;
        if (c.degrees == 0 && c.n < 2) {
            EXPECT_NEAR(fit.n, c.n, 0.01) << c.name;
        }
    }
}

TEST(ThicknessFit, WarnsOfRivalOrdersAndOfAPoorFit)
{
    // Over 20 nm of a 3 um film the neighbouring orders draw nearly the same fringe.
    const double n = 1.38, ns = 1.52;
    Simulated narrow = simulated(n, 3000, ns, 600, 620, 41, 0.003, 1, 5);
    lab::ThicknessFit fit;
    ASSERT_EQ(en(lab::fit_thickness(one_layer(n, 3000, ns), narrow.nm, narrow.R, {}, fit)), "");
    ASSERT_FALSE(fit.rivals.empty());
    EXPECT_GT(std::fabs(fit.rivals[0].d - fit.d), 100);
    bool said = false;
    for (const std::string& line : lab::thickness_report(fit, {}, lab::Lang::en))
        said = said || line.find("another fringe order fits about as well") != std::string::npos;
    EXPECT_TRUE(said);

    // A tilt of the baseline that no thickness explains.
    Simulated tilted = simulated(n, 1500, ns, 400, 800, 201, 0.0005, 1, 6);
    for (std::size_t k = 0; k < tilted.nm.size(); ++k)
        tilted.R[k] += 0.01 * (tilted.nm[k] - 600) / 200;
    ASSERT_EQ(en(lab::fit_thickness(one_layer(n, 1500, ns), tilted.nm, tilted.R, {}, fit)), "");
    EXPECT_GT(fit.poor, 4);
    said = false;
    for (const std::string& line : lab::thickness_report(fit, {}, lab::Lang::en))
        said = said || line.find("warning: the fit is poor") != std::string::npos;
    EXPECT_TRUE(said);
}

// Every line of the report in both languages: a fit with each warning says as many lines in
// Japanese as in English, none of them left in English.
TEST(ThicknessFit, ReportsInBothLanguages)
{
    lab::ThicknessFit fit;
    fit.d = 10;
    fit.d_lower = 10;
    fit.d_upper = 10.4;
    fit.n = 1.38;
    fit.n_uncertainty = 0.01;
    fit.correlation = 0.995;
    fit.scale = 0.8;
    fit.scale_uncertainty = 0.01;
    fit.values = 201;
    fit.rms = 0.002;
    fit.poor = 12;
    fit.at_limit = true;
    fit.rivals = {{3100, 1.5}};
    fit.open_index = true;
    lab::ThicknessOptions options;
    options.fit_index = true;
    options.free_scale = true;
    const std::vector<std::string> en = lab::thickness_report(fit, options, lab::Lang::en);
    const std::vector<std::string> ja = lab::thickness_report(fit, options, lab::Lang::ja);
    ASSERT_EQ(en.size(), 9u);
    ASSERT_EQ(ja.size(), en.size());
    EXPECT_EQ(en[0], "d = 10.00 +0.40 -0.00 nm (layer 1)");
    EXPECT_EQ(ja[0], "膜厚 d = 10.00 +0.40 -0.00 nm (第 1 層)");
    EXPECT_EQ(en[2], "scale = 0.8 ± 0.01");
    for (std::size_t k = 0; k < en.size(); ++k) {
        EXPECT_NE(ja[k], en[k]) << k;
        EXPECT_EQ(ja[k].find("warning"), std::string::npos) << ja[k];
    }
    EXPECT_NE(ja[4].find("注意"), std::string::npos) << ja[4];
}

TEST(ThicknessFit, RefusesWhatCannotBeFitted)
{
    const Simulated s = simulated(1.38, 500, 1.52, 400, 800, 11, 0.001, 1, 7);
    lab::ThicknessFit fit;
    lab::ThicknessOptions options;
    options.layer = 2;
    EXPECT_EQ(en(lab::fit_thickness(one_layer(1.38, 500, 1.52), s.nm, s.R, options, fit)),
              "layer 2 is not in the stack, which has 1 layer");
    model::Stack tio2 = one_layer(1.38, 500, 1.52);
    ASSERT_TRUE(model::film_medium("TiO2", tio2.layers[0].medium));
    EXPECT_NE(en(lab::fit_thickness(tio2, s.nm, s.R, {}, fit)).find("beyond the media's data"), std::string::npos);
}

TEST(ThicknessFit, IntervalHoldsTheTrueThicknessAboutTwoTimesInThree)
{
    const double n = 1.38, ns = 1.52, d = 640;
    int held = 0;
    const int sets = 150;
    for (int k = 0; k < sets; ++k) {
        const Simulated s = simulated(n, d, ns, 420, 780, 61, 0.004, 1, 100 + k);
        lab::ThicknessFit fit;
        ASSERT_EQ(en(lab::fit_thickness(one_layer(n, 500, ns), s.nm, s.R, {}, fit)), "");
        held += fit.d_lower <= d && d <= fit.d_upper ? 1 : 0;
    }
    const double share = 100.0 * held / sets;
    EXPECT_GE(share, 50);
    EXPECT_LE(share, 88);
}

}  // namespace
