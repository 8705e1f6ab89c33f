// Two media against formulas written apart from the model: the textbook phases of total
// reflection and the Fresnel rhomb, metals at normal incidence, complex Snell's law by another
// route, and R + T = 1 with T from the transmission coefficients.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "model/csv.h"
#include "model/media.h"
#include "model/physics.h"
#include "model/readouts.h"
#include "model/views.h"
#include "support/textbook.h"

namespace {

using complex = std::complex<double>;
using model::Media;

constexpr double deg = 3.14159265358979323846 / 180;

// The textbook phases of total internal reflection, n = n2 / n1 < sin(theta):
// tan(phi_s / 2) = -sqrt(sin^2 - n^2) / cos and tan(phi_p / 2) = -sqrt(sin^2 - n^2) / (n^2 cos).
void tir_phases(double n, double angle, double& s, double& p)
{
    const double si = std::sin(angle * deg), co = std::cos(angle * deg);
    const double root = std::sqrt(si * si - n * n);
    s = -2 * std::atan(root / co) / deg;
    p = -2 * std::atan(root / (n * n * co)) / deg;
}

// The rhomb's retardance for one reflection: tan(|delta| / 2) = cos sqrt(sin^2 - n^2) / sin^2.
double retardance(double n, double angle)
{
    const double si = std::sin(angle * deg), co = std::cos(angle * deg);
    return 2 * std::atan(co * std::sqrt(si * si - n * n) / (si * si)) / deg;
}

// The angle between lo and hi where the retardance is `want`, by bisection.
double retardance_angle(double n, double want, double lo, double hi)
{
    const bool rising = retardance(n, lo) < want;
    for (int k = 0; k < 200; ++k) {
        const double mid = (lo + hi) / 2;
        ((retardance(n, mid) < want) == rising ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

// The coefficients by complex Snell's law through the complex angle of refraction, as a textbook
// writes them: theta_t = asin(n1 sin(theta_i) / N2), its cosine flipped onto the decaying branch.
void snell_route(const Media& m, double angle, complex& rs, complex& rp)
{
    const complex n2(m.n2, m.k2);
    const double ci = std::cos(angle * deg);
    complex ct = std::cos(std::asin(m.n1 * std::sin(angle * deg) / n2));
    if ((n2 * ct).imag() < 0)
        ct = -ct;
    rs = (m.n1 * ci - n2 * ct) / (m.n1 * ci + n2 * ct);
    rp = (n2 * ci - m.n1 * ct) / (n2 * ci + m.n1 * ct);
}

double phase_of(const Media& m, double angle, bool p)
{
    const model::Coefficients r = model::coefficients_at(m, angle);
    return model::phase_degrees(p ? r.rp : r.rs);
}

TEST(Media, PhasesOfTotalReflectionAreTheTextbooks)
{
    for (const double n1 : {1.33, 1.51, 2.42})
        for (const double angle : {50.0, 60.0, 75.0, 89.0}) {
            const Media glass_to_air{n1, 1.0, 0.0};
            if (std::sin(angle * deg) <= 1 / n1)
                continue;
            double s = 0, p = 0;
            tir_phases(1 / n1, angle, s, p);
            const model::Coefficients r = model::coefficients_at(glass_to_air, angle);
            EXPECT_NEAR(std::abs(r.rs), 1.0, 1e-14);
            EXPECT_NEAR(std::abs(r.rp), 1.0, 1e-14);
            EXPECT_NEAR(phase_of(glass_to_air, angle, false), s, 1e-9) << n1 << " at " << angle;
            EXPECT_NEAR(phase_of(glass_to_air, angle, true), p, 1e-9) << n1 << " at " << angle;
        }
}

// Glass of 1.51 to air: one reflection retards p against s by 45 degrees at two angles; two
// reflections at either make the quarter wave of the Fresnel rhomb.
TEST(Media, FresnelRhomb)
{
    const double n = 1 / 1.51;
    const double low = retardance_angle(n, 45, std::asin(n) / deg + 1e-9, 51.0);
    const double high = retardance_angle(n, 45, 51.0, 89.0);
    EXPECT_NEAR(low, 48.6, 0.1);
    EXPECT_NEAR(high, 54.6, 0.1);
    const Media glass_to_air{1.51, 1.0, 0.0};
    for (const double angle : {low, high}) {
        const std::vector<model::TableRow> rows =
            model::view_rows(model::View::phase, glass_to_air, {angle});
        EXPECT_NEAR(rows[0].values[2], -45.0, 1e-9) << angle;
        EXPECT_NEAR(model::wrapped_degrees(2 * rows[0].values[2]), -90.0, 1e-9);
    }
}

// Below the critical angle the coefficients are real: phases of 0 or 180 degrees, r_p changing
// sign at Brewster's angle, r_p = -r_s at normal incidence.
TEST(Media, PhasesOfClearMediaAreZeroOrHalfATurn)
{
    struct Case {
        Media media;
        double angle, s, p;
    };
    const Case cases[] = {
        {{1.0, 1.5, 0}, 0, 180, 0},    {{1.0, 1.5, 0}, 30, 180, 0},  {{1.0, 1.5, 0}, 70, 180, 180},
        {{1.0, 1.5, 0}, 90, 180, 180}, {{1.5, 1.0, 0}, 0, 0, 180},   {{1.5, 1.0, 0}, 20, 0, 180},
        {{1.5, 1.0, 0}, 40, 0, 0},     {{1.33, 1.51, 0}, 45, 180, 0}, {{1.51, 1.33, 0}, 10, 0, 180},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(phase_of(c.media, c.angle, false), c.s) << c.media.n1 << " " << c.angle;
        EXPECT_EQ(phase_of(c.media, c.angle, true), c.p) << c.media.n1 << " " << c.angle;
    }
    const model::Coefficients normal = model::coefficients_at({1.0, 1.5, 0}, 0);
    EXPECT_EQ(normal.rp, -normal.rs);
    EXPECT_DOUBLE_EQ(normal.rs.real(), -0.2);
}

TEST(Media, MetalsAtNormalIncidenceAndByComplexSnell)
{
    for (const char* name : {"aluminium", "silver", "gold"}) {
        double n = 0, k = 0;
        ASSERT_TRUE(model::parse_index(name, 10, true, n, k));
        const Media metal{1.0, n, k};
        const double r0 = ((n - 1) * (n - 1) + k * k) / ((n + 1) * (n + 1) + k * k);
        EXPECT_NEAR(model::media_angles(metal).normal_reflectance, r0, 1e-15) << name;
        double s = 0, p = 0;
        model::reflectances_at(metal, 0, s, p);
        EXPECT_NEAR(s, r0, 1e-15);
        EXPECT_NEAR(p, r0, 1e-15);
        for (const double angle : {10.0, 45.0, 70.0, 85.0}) {
            complex rs, rp;
            snell_route(metal, angle, rs, rp);
            const model::Coefficients r = model::coefficients_at(metal, angle);
            EXPECT_NEAR(std::abs(r.rs - rs), 0.0, 1e-12) << name << " at " << angle;
            EXPECT_NEAR(std::abs(r.rp - rp), 0.0, 1e-12) << name << " at " << angle;
        }
    }
    // Textbook figures at 633 nm: silver reflects about 99 %, aluminium about 91 %.
    EXPECT_NEAR(model::media_angles({1.0, 0.056, 4.276}).normal_reflectance, 0.988, 0.001);
    EXPECT_NEAR(model::media_angles({1.0, 1.37, 7.62}).normal_reflectance, 0.914, 0.001);
}

// T from the transmission coefficients, t_s = 2 n1 cos_i / (n1 cos_i + n2 cos_t) and
// t_p = 2 n1 cos_i / (n2 cos_i + n1 cos_t), weighted by n2 cos_t / (n1 cos_i).
TEST(Media, ReflectedAndTransmittedMakeTheWhole)
{
    for (const Media m : {Media{1.0, 1.5, 0}, Media{1.33, 1.51, 0}, Media{1.51, 1.33, 0},
                          Media{2.42, 1.0, 0}, Media{1.0, 4.9, 0}})
        for (const double angle : {0.0, 15.0, 33.3, 60.0, 80.0}) {
            const double ci = std::cos(angle * deg), st = m.n1 / m.n2 * std::sin(angle * deg);
            if (st >= 1)
                continue;
            const double ct = std::sqrt(1 - st * st);
            const double ts = 2 * m.n1 * ci / (m.n1 * ci + m.n2 * ct);
            const double tp = 2 * m.n1 * ci / (m.n2 * ci + m.n1 * ct);
            const double weight = m.n2 * ct / (m.n1 * ci);
            const std::vector<model::TableRow> t = model::view_rows(model::View::transmittance, m, {angle});
            EXPECT_NEAR(t[0].values[0], weight * ts * ts, 1e-12) << m.n1 << "/" << m.n2 << " " << angle;
            EXPECT_NEAR(t[0].values[1], weight * tp * tp, 1e-12) << m.n1 << "/" << m.n2 << " " << angle;
            const std::vector<model::TableRow> r = model::view_rows(model::View::reflectance, m, {angle});
            EXPECT_EQ(r[0].values[3], t[0].values[2]);
        }
}

// Air and a clear medium are the chart's pair: the reflectance view is the chart's CSV to the
// byte, and the complex coefficients agree with the chart's model away from its threshold of
// total reflection.
TEST(Media, TheChartsPairIsTheChartsNumbers)
{
    for (const double n : {1.01, 1.33, 1.5, 5.0})
        for (const int direction : {1, 2}) {
            const Media m = model::air_and(n, direction);
            EXPECT_EQ(model::view_csv(model::View::reflectance, m, {}),
                      model::csv_text(model::curve_rows(n, direction)));
            EXPECT_EQ(model::view_csv(model::View::reflectance, m, {0, 12.5, 90}),
                      model::csv_text(model::probe_rows(n, direction, {0, 12.5, 90})));
            for (const double angle : {0.2, 20.0, 45.0, 70.0, 89.8}) {
                double s = 0, p = 0, ts = 0, tp = 0;
                model::reflectances_at(m, angle, s, p);
                const model::Coefficients r = model::coefficients_at(m, angle);
                if (direction == 2 && std::sin(angle * deg) * n > 0.9999)
                    continue;
                textbook::reflectance(m.n1, m.n2, angle, ts, tp);
                EXPECT_NEAR(std::norm(r.rs), s, 1e-12) << n << " " << direction << " " << angle;
                EXPECT_NEAR(std::norm(r.rp), p, 1e-12) << n << " " << direction << " " << angle;
                EXPECT_NEAR(s, ts, 1e-12);
            }
        }
}

TEST(Media, EndsOfTheRangeAreTheirLimits)
{
    for (const Media m : {Media{1.0, 1.5, 0}, Media{1.5, 1.0, 0}, Media{1.0, 0.056, 4.276}}) {
        const model::Coefficients r = model::coefficients_at(m, 90);
        EXPECT_EQ(r.rs, complex(-1, 0));
        EXPECT_EQ(r.rp, complex(-1, 0));
        EXPECT_EQ(model::phase_degrees(r.rs), 180);
    }
    // No boundary, no reflection, at every angle.
    for (const double angle : {0.0, 45.0, 90.0})
        EXPECT_EQ(model::coefficients_at({1.33, 1.33, 0}, angle).rs, complex(0, 0));
    EXPECT_EQ(model::wrapped_degrees(-180), 180);
    EXPECT_EQ(model::wrapped_degrees(-190), 170);
    EXPECT_EQ(model::wrapped_degrees(540), 180);
}

TEST(Media, MarkingAngles)
{
    const model::MediaAngles water_to_glass = model::media_angles({1.33, 1.51, 0});
    EXPECT_NEAR(water_to_glass.brewster, std::atan(1.51 / 1.33) / deg, 1e-12);
    EXPECT_LT(water_to_glass.critical, 0);
    const model::MediaAngles glass_to_water = model::media_angles({1.51, 1.33, 0});
    EXPECT_NEAR(glass_to_water.critical, std::asin(1.33 / 1.51) / deg, 1e-12);
    EXPECT_NEAR(glass_to_water.critical, 61.7, 0.05);
    EXPECT_LT(glass_to_water.principal, 0);
    // The principal angle of a metal: R_p is lowest there, none of the others apply.
    const Media gold{1.0, 0.1834, 3.4332};
    const model::MediaAngles a = model::media_angles(gold);
    EXPECT_LT(a.brewster, 0);
    EXPECT_LT(a.critical, 0);
    auto rp = [&](double angle) { return std::norm(model::coefficients_at(gold, angle).rp); };
    EXPECT_GT(a.principal, 60);
    EXPECT_LT(a.principal, 85);
    EXPECT_LE(rp(a.principal), rp(a.principal - 1e-3));
    EXPECT_LE(rp(a.principal), rp(a.principal + 1e-3));
}

// Brewster's and the critical angle are one computation: the chart's readouts are the angles
// of air and its medium as any two media have them, to the bit, in every state of the window,
// where the window's p coefficient changes sign; and they are the textbook's, tan(theta_B) = n2 / n1 and sin(theta_c) = n2 / n1 (degrees to
// 13 digits).
TEST(Media, TheReadoutsAreTheAnglesOfTheirMedia)
{
    const struct {
        double n1, n2, brewster, critical;
    } cases[] = {
        {1.0, 1.5, 56.30993247402, -1},
        {1.5, 1.0, 33.69006752598, 41.81031489578},
        {1.0, 1.33, 53.06123726771, -1},
        {1.33, 1.0, 36.93876273229, 48.75346663133},
        {5.0, 1.0, 11.30993247402, 11.53695903282},
        {1.33, 1.51, 48.62657178388, -1},
        {1.51, 1.33, 41.37342821612, 61.73837692174},
    };
    for (const auto& c : cases) {
        const model::MediaAngles a = model::media_angles({c.n1, c.n2, 0});
        EXPECT_NEAR(a.brewster, c.brewster, 5e-11) << c.n1 << " " << c.n2;
        EXPECT_NEAR(a.critical, c.critical, 5e-11) << c.n1 << " " << c.n2;
    }
    for (const int direction : {1, 2})
        for (int hundredths = 101; hundredths <= 500; ++hundredths) {
            const double n = hundredths / 100.0;
            const Readouts r = readouts_at(n, direction);
            const model::MediaAngles a = model::media_angles(model::air_and(n, direction));
            ASSERT_EQ(r.brewster, a.brewster) << n << " " << direction;
            ASSERT_EQ(r.critical, a.critical) << n << " " << direction;
            // The window's own model has its p coefficient pass zero there.
            EXPECT_LT(model::fresnel_at(n, direction, r.brewster - 1e-9).rp *
                          model::fresnel_at(n, direction, r.brewster + 1e-9).rp,
                      0)
                << n << " " << direction;
        }
}

TEST(Media, IndicesAsUsersGiveThem)
{
    struct Case {
        const char* text;
        bool named, ok;
        double n, k;
    };
    const Case cases[] = {
        {"1.5", false, true, 1.5, -1},      {"1.5123", false, true, 1.5123, -1},
        {"1.51230", false, true, 1.5123, -1}, {"5", false, true, 5, -1},
        {"0.056", false, true, 0.056, -1},  {"gold", true, true, 0.1834, 3.4332},
        {"water", true, true, 1.3317, 0},   {"1.51234", false, false, 0, 0},
        {"gold", false, false, 0, 0},       {"Gold", true, true, 0.1834, 3.4332},
        {"", false, false, 0, 0},           {".5", false, false, 0, 0},
        {"1.", false, false, 0, 0},         {"+1.5", false, false, 0, 0},
        {"1e0", false, false, 0, 0},        {" 1.5", false, true, 1.5, -1},
        {"5.0001", false, false, 0, 0},     {"99999999999999999999", false, false, 0, 0},
        {"1.5\n", false, false, 0, 0},
    };
    for (const Case& c : cases) {
        double n = 0, k = -1;
        EXPECT_EQ(model::parse_index(c.text, 5, c.named, n, k), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_EQ(n, c.n) << c.text;
            EXPECT_EQ(k, c.k) << c.text;
        }
    }
    // The three texts together: defaults for those not given, a name's k2, the first fault.
    const std::string gold = "gold", glass = "1.51", one = "1", bad = "1.5x", metal = "silver";
    // As a Japanese input method may give them: 水, 銀, １．５, blanks, letter case.
    const std::string water = "\xe6\xb0\xb4", silver = "\xe9\x8a\x80",
                      wide = "\xef\xbc\x91\xef\xbc\x8e\xef\xbc\x95", spaced = " 1 ", capital = "Gold",
                      past = "5.00000000000000000001";
    struct Read {
        const std::string *n1, *n2, *k2;
        model::MediaFault fault;
        model::Media media;
    };
    const Read reads[] = {
        {nullptr, nullptr, nullptr, model::MediaFault::none, {1, 1.33, 0}},
        {&glass, &one, nullptr, model::MediaFault::none, {1.51, 1, 0}},
        {nullptr, &gold, nullptr, model::MediaFault::none, {1, 0.1834, 3.4332}},
        {&metal, nullptr, nullptr, model::MediaFault::n1, {}},
        {&bad, &gold, nullptr, model::MediaFault::n1, {}},
        {nullptr, &bad, nullptr, model::MediaFault::n2, {}},
        {nullptr, nullptr, &bad, model::MediaFault::k2, {}},
        {nullptr, &gold, &one, model::MediaFault::k2_beside_name, {}},
        {&water, &silver, nullptr, model::MediaFault::none, {1.3317, 0.056, 4.276}},
        {&wide, &spaced, nullptr, model::MediaFault::none, {1.5, 1, 0}},
        {nullptr, &capital, &spaced, model::MediaFault::k2_beside_name, {}},
        {&silver, nullptr, nullptr, model::MediaFault::n1, {}},
        {&past, nullptr, nullptr, model::MediaFault::n1, {}},
    };
    for (const Read& r : reads) {
        model::Media media{9, 9, 9};
        EXPECT_EQ(model::read_media(r.n1, r.n2, r.k2, media), r.fault);
        const model::Media want = r.fault == model::MediaFault::none ? r.media : model::Media{9, 9, 9};
        EXPECT_EQ(media.n1, want.n1);
        EXPECT_EQ(media.n2, want.n2);
        EXPECT_EQ(media.k2, want.k2);
    }
    EXPECT_EQ(model::media_out_of_range({1.0, 0.5, 0}), model::MediaFault::n2);
    EXPECT_EQ(model::media_out_of_range({0.9, 0.5, 21}), model::MediaFault::n1);
    EXPECT_EQ(model::media_out_of_range({1.0, 0.5, 21}), model::MediaFault::k2);
    EXPECT_EQ(model::media_problem({1.0, 1.5, 0}), "");
    EXPECT_EQ(model::media_problem({1.0, 0.056, 4.276}), "");
    EXPECT_NE(model::media_problem({1.0, 0.5, 0}), "");
    EXPECT_NE(model::media_problem({0.9, 1.5, 0}), "");
    EXPECT_NE(model::media_problem({1.0, 1.5, 21}), "");
    EXPECT_NE(model::media_problem({1.0, 10.5, 1}), "");
}

// One rule for the page's fields, its links and the command line: the text as a Japanese input
// method may give it (full-width digits and point, blanks at either end, the ideographic space
// among them), names in any letter case, the page's Japanese names and "aluminum"; the bound
// compared with the decimal, however many zeros and digits follow.
TEST(Media, IndicesTypedAnyWayTheFieldsTakeThem)
{
    struct Case {
        const char* text;
        double highest;
        bool named, ok;
        double n, k;
    };
    const Case cases[] = {
        {"\xef\xbc\x91\xef\xbc\x8e\xef\xbc\x95", 5, true, true, 1.5, -1},  // １．５
        {"1.5 ", 5, true, true, 1.5, -1},
        {"\t1.5\t", 5, true, true, 1.5, -1},
        {"\xe3\x80\x80" "1.5\xe3\x80\x80", 5, true, true, 1.5, -1},  // ideographic spaces
        {"Gold", 10, true, true, 0.1834, 3.4332},
        {"GOLD ", 10, true, true, 0.1834, 3.4332},
        {"\xef\xbc\xa7\xef\xbd\x8f\xef\xbd\x8c\xef\xbd\x84", 10, true, true, 0.1834, 3.4332},  // Ｇｏｌｄ
        {"\xe9\x87\x91", 10, true, true, 0.1834, 3.4332},                     // 金
        {" \xe9\x8a\x80 ", 10, true, true, 0.056, 4.276},                     // 銀
        {"\xe6\xb0\xb4", 5, true, true, 1.3317, 0},                           // 水
        {"aluminum", 10, true, true, 1.37, 7.62},
        {"Aluminum", 10, true, true, 1.37, 7.62},
        {"ALUMINIUM", 10, true, true, 1.37, 7.62},
        {"Crown-Glass", 5, true, true, 1.5151, 0},
        {"10.0000000000", 10, true, true, 10, -1},
        {"0010", 10, true, true, 10, -1},
        {"20.0000", 20, false, true, 20, -1},
        {"0.0001", 20, false, true, 0.0001, -1},
        // Refused.
        {"10.00000000000000000001", 10, true, false, 0, 0},
        {"20.000000000000000000001", 20, false, false, 0, 0},
        {"5.00000000000000000001", 5, true, false, 0, 0},
        {"9.99999", 10, true, false, 0, 0},
        {"Gold", 10, false, false, 0, 0},
        {"\xe9\x87\x91", 10, false, false, 0, 0},
        {"1. 5", 5, true, false, 0, 0},
        {"1 .5", 5, true, false, 0, 0},
        {"crown glass", 5, true, false, 0, 0},
        {"goldd", 10, true, false, 0, 0},
        {"aluminiumm", 10, true, false, 0, 0},
        {"\xe9\x87\x91\xe5\xb1\x9e", 10, true, false, 0, 0},   // 金属
        {"\xe2\x88\x92" "1.5", 5, true, false, 0, 0},              // U+2212 minus
        {"\xef\xbc\x8b" "1.5", 5, true, false, 0, 0},              // full-width plus
        {"\xef\xbc\x91\xef\xbd\x85\xef\xbc\x90", 5, true, false, 0, 0},  // １ｅ０
        {"\xef<\x91", 5, true, false, 0, 0},                          // not UTF-8, not a full-width 1
        {"\xe3\x80\x80", 5, true, false, 0, 0},
        {"1.5\n", 5, true, false, 0, 0},
    };
    for (const Case& c : cases) {
        double n = 0, k = -1;
        EXPECT_EQ(model::parse_index(c.text, c.highest, c.named, n, k), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_EQ(n, c.n) << c.text;
            EXPECT_EQ(k, c.k) << c.text;
        }
    }
}

}  // namespace
