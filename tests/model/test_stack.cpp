// The stack of films against closed forms computed here, apart from the recursion: Airy's
// formula of one layer, quarter- and half-wave layers, a Bragg mirror's peak, frustrated total
// reflection, the conservation of power and reciprocity; then the media as a user gives them,
// and the stacks of the manual's worked examples.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "model/csv.h"
#include "model/film_views.h"
#include "model/media.h"
#include "model/stack.h"

namespace {

using model::Film;
using model::Stack;
using model::StackResult;
using complex = std::complex<double>;

constexpr double pi = 3.14159265358979323846;

model::Medium typed(complex n)
{
    model::Medium m;
    m.index = n;
    return m;
}

model::Medium named(const char* name)
{
    model::Medium m;
    EXPECT_TRUE(model::film_medium(name, m)) << name;
    return m;
}

Stack stack(complex n1, std::vector<Film> layers, complex substrate)
{
    Stack s;
    s.light = typed(n1);
    s.layers = std::move(layers);
    s.substrate = typed(substrate);
    return s;
}

Film layer(complex n, double nm)
{
    return Film{typed(n), nm};
}

double average_r(const StackResult& r)
{
    return (r.Rs + r.Rp) / 2;
}

double average_t(const StackResult& r)
{
    return (r.Ts + r.Tp) / 2;
}

// The Fresnel coefficients of clear media in their trigonometric form, Snell's angle from asin.
void fresnel_real(double na, double nb, double theta_a, double& rs, double& rp, double& theta_b)
{
    theta_b = std::asin(na * std::sin(theta_a) / nb);
    if (theta_a == 0) {
        rs = (na - nb) / (na + nb);
        rp = -rs;
        return;
    }
    rs = -std::sin(theta_a - theta_b) / std::sin(theta_a + theta_b);
    rp = -std::tan(theta_a - theta_b) / std::tan(theta_a + theta_b);
}

// Airy's reflectance of one clear layer between clear media, below every critical angle.
double airy(double n0, double n1, double n2, double d, double nm, double degrees, bool p)
{
    double rs01 = 0, rp01 = 0, t1 = 0, rs12 = 0, rp12 = 0, t2 = 0;
    const double t0 = degrees * pi / 180;
    fresnel_real(n0, n1, t0, rs01, rp01, t1);
    fresnel_real(n1, n2, t1, rs12, rp12, t2);
    const double a = p ? rp01 : rs01, b = p ? rp12 : rs12;
    const double delta = 4 * pi * n1 * d * std::cos(t1) / nm;
    return (a * a + b * b + 2 * a * b * std::cos(delta)) / (1 + a * a * b * b + 2 * a * b * std::cos(delta));
}

TEST(Stack, OneLayerIsAirysFormulaAtAnyAngle)
{
    const struct {
        double n0, n1, n2, d, nm;
    } cases[] = {{1, 1.38, 1.52, 99.6, 550}, {1, 1.33, 1, 300, 480}, {1.2, 2.3, 1.5, 1234.5, 633},
                 {1, 1.47, 1.333, 400, 701}, {1.5, 1.9, 1.7, 5, 400}};
    for (const auto& c : cases)
        for (const double degrees : {0.0, 10.0, 33.3, 45.0, 60.0, 80.0}) {
            const StackResult r = model::stack_at(stack(c.n0, {layer(c.n1, c.d)}, c.n2), c.nm, degrees);
            EXPECT_NEAR(r.Rs, airy(c.n0, c.n1, c.n2, c.d, c.nm, degrees, false), 1e-13) << c.n1 << " at " << degrees;
            EXPECT_NEAR(r.Rp, airy(c.n0, c.n1, c.n2, c.d, c.nm, degrees, true), 1e-13) << c.n1 << " at " << degrees;
        }
}

TEST(Stack, QuarterAndHalfWaveLayersAtNormalIncidence)
{
    const double n0 = 1, ns = 1.52, nm = 550;
    for (const double n : {1.38, 1.6, 2.35}) {
        const double quarter = nm / (4 * n);
        const double r4 = (n0 * ns - n * n) / (n0 * ns + n * n), r0 = (n0 - ns) / (n0 + ns);
        EXPECT_NEAR(average_r(model::stack_at(stack(n0, {layer(n, quarter)}, ns), nm, 0)), r4 * r4, 1e-14) << n;
        EXPECT_NEAR(average_r(model::stack_at(stack(n0, {layer(n, 2 * quarter)}, ns), nm, 0)), r0 * r0, 1e-14) << n;
    }
}

TEST(Stack, BraggMirrorPeak)
{
    const double n0 = 1, ns = 1.52, high = 2.35, low = 1.38, nm = 550;
    for (const int pairs : {1, 4, 10}) {
        std::vector<Film> layers;
        for (int k = 0; k < pairs; ++k)
            layers.push_back(layer(high, nm / (4 * high))), layers.push_back(layer(low, nm / (4 * low)));
        const double y = (n0 / ns) * std::pow(low / high, 2 * pairs);
        const double peak = std::pow((1 - y) / (1 + y), 2);
        EXPECT_NEAR(average_r(model::stack_at(stack(n0, layers, ns), nm, 0)), peak, 1e-13) << pairs;
    }
}

// Tunnelling through a gap of index n2 between two media of n1 past the critical angle:
// T = 1 / (1 + ((a^2 + b^2)^2 / (4 a^2 b^2)) sinh^2(kappa d)), a and b the two sides'
// admittances (q for s, q / n^2 for p).
TEST(Stack, FrustratedTotalReflectionTransmits)
{
    const double n1 = 1.5151, n2 = 1, nm = 550, degrees = 45;
    const double along = n1 * std::sin(degrees * pi / 180);
    const double q1 = n1 * std::cos(degrees * pi / 180), kappa = std::sqrt(along * along - n2 * n2);
    for (const double d : {0.0, 50.0, 200.0, 1000.0, 2000.0}) {
        const StackResult r = model::stack_at(stack(n1, {layer(n2, d)}, n1), nm, degrees);
        const double sh = std::sinh(2 * pi * kappa * d / nm);
        for (const bool p : {false, true}) {
            const double a = p ? q1 / (n1 * n1) : q1, b = p ? kappa / (n2 * n2) : kappa;
            const double t = 1 / (1 + (a * a + b * b) * (a * a + b * b) / (4 * a * a * b * b) * sh * sh);
            EXPECT_NEAR(p ? r.Tp : r.Ts, t, 1e-13) << d << (p ? " p" : " s");
            EXPECT_NEAR((p ? r.Rp : r.Rs) + (p ? r.Tp : r.Ts), 1.0, 1e-12) << d;
        }
    }
}

// Clear stacks: a glass, a mirror, films past a critical angle and within one.
std::vector<Stack> clear_stacks()
{
    return {stack(1, {layer(1.38, 99.6)}, 1.52),
            stack(1, {layer(2.35, 58.5), layer(1.38, 99.6), layer(2.35, 58.5), layer(1.38, 99.6)}, 1.52),
            stack(1.7, {layer(1, 300), layer(2.1, 40), layer(1.3, 1200)}, 1.5),
            stack(1.5, {layer(1, 150)}, 1),
            stack(1, {layer(4.9, 3), layer(1.01, 7000)}, 3.2)};
}

TEST(Stack, ClearStacksConservePower)
{
    for (const Stack& s : clear_stacks())
        for (double degrees = 0; degrees <= 90; degrees += 7.5)
            for (const double nm : {380.0, 550.0, 1999.0}) {
                const StackResult r = model::stack_at(s, nm, degrees);
                EXPECT_NEAR(r.Rs + r.Ts, 1.0, 1e-12) << degrees << " deg, " << nm << " nm";
                EXPECT_NEAR(r.Rp + r.Tp, 1.0, 1e-12) << degrees << " deg, " << nm << " nm";
            }
}

// T is the same either way through a stack between clear media, absorbing layers or not.
TEST(Stack, TransmittanceIsReciprocal)
{
    std::vector<Stack> stacks = clear_stacks();
    stacks.push_back(stack(1, {layer(complex(0.06, 3.6), 15), layer(1.38, 80)}, 1.52));
    stacks.push_back(stack(1.33, {layer(complex(1.4, 7.6), 10), layer(complex(2.1, 0.3), 55)}, 1.7));
    for (const Stack& s : stacks)
        for (const double degrees : {0.0, 20.0, 40.0, 60.0}) {
            const double n1 = s.light.index.real(), ns = s.substrate.index.real();
            const double sine = n1 * std::sin(degrees * pi / 180) / ns;
            if (sine >= 1)
                continue;
            Stack back = stack(ns, {}, n1);
            back.layers.assign(s.layers.rbegin(), s.layers.rend());
            const StackResult there = model::stack_at(s, 550, degrees);
            const StackResult again = model::stack_at(back, 550, std::asin(sine) * 180 / pi);
            EXPECT_NEAR(there.Ts, again.Ts, 1e-12) << degrees;
            EXPECT_NEAR(there.Tp, again.Tp, 1e-12) << degrees;
        }
}

TEST(Stack, ALayerOfTheSubstratesOwnMediumChangesNothing)
{
    for (const complex ns : {complex(1.52, 0), complex(0.18, 3.43), complex(2.4, 0)})
        for (const double degrees : {0.0, 30.0, 70.0, 89.9}) {
            const StackResult bare = model::stack_at(stack(1, {}, ns), 550, degrees);
            const StackResult more = model::stack_at(stack(1, {layer(ns, 321)}, ns), 550, degrees);
            EXPECT_NEAR(bare.Rs, more.Rs, 1e-13) << ns << " at " << degrees;
            EXPECT_NEAR(bare.Rp, more.Rp, 1e-13) << ns << " at " << degrees;
        }
}

// Two media, today's, the chart's pairs among them.
const model::Media pairs[] = {{1, 1.5, 0}, {1, 1.33, 0}, {1.5, 1, 0}, {1, 0.1834, 3.4332}, {1.33, 1.37, 7.62},
                              {2.4, 1.3, 0}, {1, 1, 0},   {4.9, 1.01, 0}};

TEST(Stack, WithoutLayersItIsTodaysPairToTheLastBit)
{
    for (const model::Media& m : pairs)
        for (double degrees = 0; degrees <= 90; degrees += 0.2) {
            const StackResult r = model::stack_at(model::stack_of(m), 550, degrees);
            const model::Coefficients c = model::coefficients_at(m, degrees);
            double s = 0, p = 0;
            model::reflectances_at(m, degrees, s, p);
            ASSERT_EQ(r.rs, c.rs) << m.n2 << " at " << degrees;
            ASSERT_EQ(r.rp, c.rp) << m.n2 << " at " << degrees;
            ASSERT_EQ(r.Rs, s) << m.n2 << " at " << degrees;
            ASSERT_EQ(r.Rp, p) << m.n2 << " at " << degrees;
            ASSERT_EQ(r.Ts, 1 - s);
            ASSERT_EQ(r.Tp, 1 - p);
        }
}

// A layer of thickness 0 is the exact two-media model, without the chart's threshold of total
// reflection: near a critical angle the chart's pair says 1 where the exact model does not.
TEST(Stack, ALayerOfNoThicknessIsTheExactModelOfTwoMedia)
{
    for (const model::Media& m : pairs)
        for (double degrees = 0; degrees <= 90; degrees += 0.1)
            for (const complex n : {complex(1.38, 0), complex(0.13, 3.99), complex(1, 0)}) {
                const StackResult r = model::stack_at(stack(m.n1, {layer(n, 0)}, complex(m.n2, m.k2)), 550, degrees);
                const model::Coefficients c = model::coefficients_at(m, degrees);
                ASSERT_LE(std::abs(r.rs - c.rs), 1e-15) << m.n2 << " at " << degrees;
                ASSERT_LE(std::abs(r.rp - c.rp), 1e-15) << m.n2 << " at " << degrees;
            }
    // Air from glass of 1.5 at 41.81 degrees: the refraction sine is 0.99998, past the chart's 0.9999.
    const StackResult near = model::stack_at(stack(1.5, {layer(1.2, 0)}, 1), 550, 41.81);
    EXPECT_LT(near.Rs, 0.99);
    EXPECT_EQ(model::stack_at(stack(1.5, {}, 1), 550, 41.81).Rs, 1.0);
}

TEST(Stack, StaysFiniteAtTheLimits)
{
    std::vector<Film> many;
    for (int k = 0; k < model::layers_most; ++k)
        many.push_back(layer(k % 2 == 0 ? complex(4.9, 20) : complex(1.01, 0), k % 3 == 0 ? 100000 : 37.5));
    const Stack stacks[] = {
        stack(1, many, complex(0.01, 20)),
        stack(1, {layer(complex(1.448, 7.537), 10000)}, 1.5),  // 10 um of aluminium
        stack(1.5, {layer(1, 100000)}, 1.5),                   // a 100 um gap past the critical angle
        stack(5, {layer(complex(0.01, 20), 100000), layer(1, 100000)}, complex(10, 20)),
    };
    for (const Stack& s : stacks)
        for (const double degrees : {0.0, 45.0, 60.0, 89.9, 90.0})
            for (const double nm : {200.0, 550.0, 2000.0}) {
                const StackResult r = model::stack_at(s, nm, degrees);
                for (const double v : {r.Rs, r.Rp, r.Ts, r.Tp}) {
                    ASSERT_TRUE(std::isfinite(v)) << degrees << " deg, " << nm << " nm";
                    ASSERT_GE(v, 0.0);
                    ASSERT_LE(v, 1.0 + 1e-12);
                }
                ASSERT_GE(1 - r.Rs - r.Ts, -1e-12);
                ASSERT_GE(1 - r.Rp - r.Tp, -1e-12);
            }
    // The gap returns everything; ten micrometres of aluminium are its bare surface.
    EXPECT_NEAR(model::stack_at(stacks[2], 550, 60).Rs, 1.0, 1e-15);
    const StackResult thick = model::stack_at(stacks[1], 550, 30);
    const StackResult bare = model::stack_at(stack(1, {}, complex(1.448, 7.537)), 550, 30);
    EXPECT_NEAR(thick.Rs, bare.Rs, 1e-13);
    EXPECT_EQ(thick.Ts, 0.0);
}

// A thick slab of glass: the front face's R, then the back face's through it, each as often as
// the light crosses: R = 2 R1 / (1 + R1) at normal incidence for the same medium on both sides.
TEST(Stack, BackFaceAddsTheSlabsSecondReflection)
{
    for (const double ns : {1.5, 1.9}) {
        Stack s = stack(1, {}, ns);
        s.back = true;
        s.beyond = typed(1);
        const StackResult r = model::stack_at(s, 550, 0);
        const double r1 = std::pow((ns - 1) / (ns + 1), 2);
        EXPECT_NEAR(r.Rs, 2 * r1 / (1 + r1), 1e-15);
        EXPECT_NEAR(r.Ts, (1 - r1) / (1 + r1), 1e-15);
        // Past the slab's own critical angle into the far medium: all returns.
        s.beyond = typed(1);
        s.light = typed(ns);
        EXPECT_NEAR(average_r(model::stack_at(s, 550, 60)), 1.0, 1e-15);
    }
}

TEST(Stack, LayersAsTyped)
{
    std::vector<Film> films;
    ASSERT_EQ(model::parse_layers("MgF2:99.6,TiO2:57,0.13+3.99i:12.5,1.5:0,フッ化マグネシウム:100000", films), "");
    ASSERT_EQ(films.size(), 5U);
    EXPECT_STREQ(films[0].medium.name, "MgF2");
    EXPECT_EQ(films[0].thickness_nm, 99.6);
    EXPECT_EQ(films[2].medium.index, complex(0.13, 3.99));
    EXPECT_EQ(films[2].medium.table, nullptr);
    EXPECT_EQ(films[3].thickness_nm, 0);
    EXPECT_STREQ(films[4].medium.name, "MgF2");

    const struct {
        const char* layers_text;
        const char* says;
    } bad[] = {
        {"MgF2:99.6;TiO2:57", "item 1 \"MgF2:99.6;TiO2:57\": its thickness has ';'"},
        {"MgF2", "item 1 \"MgF2\" has no ':'"},
        {"MgF2:99.6,", "item 2 is empty"},
        {"MgF2:-5", "item 1 \"MgF2:-5\": its thickness needs a number where '-' is"},
        {"MgF2:100000.1", "its thickness is above 100000 nm"},
        {"MgF2:", "its thickness needs a number at the end"},
        {"unobtainium:5", "unknown medium \"unobtainium\": a number N or N+Ki, or one of water, crown-glass"},
        {"1.5+2j:5", "has 'j' in its index where 'i' belongs"},
        {"1.5x:5", "has 'x' in its index"},
        {"11:5", "index above 10"},
        {"1+21i:5", "k above 20"},
        {"0:5", "n below 0.01"},
        {"1.23456:5", "more than four decimals"},
        {"MgF2*:5", "item 1 \"MgF2*:5\" its factor needs a number at the end (NAME*F scales the medium's index by F from 0.5 to 2)"},
        {"MgF2**1.1:5", "its factor needs a number where '*' is"},
        {"MgF2*-1:5", "its factor needs a number where '-' is"},
        {"MgF2*2.000001:5", "has a factor above 2"},
        {"MgF2*0.499999:5", "has a factor below 0.5"},
        {"MgF2*1.0000001:5", "its factor has more than six decimals"},
        {"MgF2*1.1x:5", "has 'x' after its factor where ':' belongs"},
        {"MgF2*1e0:5", "has 'e' after its factor"},
        {"1.38*1.1:5", "has '*' in its index where '+' or ':' belongs"},
        {"glass*1.1:5", "unknown medium \"glass\": a number N or N+Ki, or one of water"},
        {"*1.1:5", "unknown medium (none)"},
        // Nothing of an item that would break the message's line or length is quoted.
        {"MgF2:1,MgF2\n\xdag", "item 2 holds a control character (byte 5): each is MEDIUM:THICKNESS"},
        {"MgF2\x7f:5", "item 1 holds a control character (byte 5)"},
        {"1.5:000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000001",
         "item 1 is 97 bytes long, more than any MEDIUM:THICKNESS"},
    };
    for (const auto& b : bad) {
        films.clear();
        const std::string problem = model::parse_layers(b.layers_text, films);
        EXPECT_NE(problem.find(b.says), std::string::npos) << b.layers_text << ": " << problem;
        EXPECT_TRUE(films.empty()) << b.layers_text;
    }
    std::string many = "1.5:1";
    for (int k = 1; k < model::layers_most; ++k)
        many += ",1.5:1";
    EXPECT_EQ(model::parse_layers(many, films), "");
    EXPECT_NE(model::parse_layers(many + ",1.5:1", films).find("at most 200 layers"), std::string::npos);
}

// NAME*F: the name's real index times F at every wavelength, with or without its data, its k
// its own; a layer of the name without the factor beside it keeps its own index. The text of
// the factor reads back to the same double, six decimals of any factor from 0.5 to 2.
TEST(Stack, ANamesFactorScalesItsRealIndexAndReadsBack)
{
    const struct {
        const char* typed;
        const char* name;
        double factor;
        const char* written;
    } cases[] = {
        {"MgF2*1.0081:612.025", "MgF2", 1.0081, "MgF2*1.0081:612.025"},
        {"mgf2*1.500000:5", "MgF2", 1.5, "MgF2*1.5:5"},
        {"MgF2*1:5", "MgF2", 1, "MgF2:5"},
        {"フッ化マグネシウム*0.5:1", "MgF2", 0.5, "MgF2*0.5:1"},
        {"copper*2:10", "copper", 2, "copper*2:10"},
        {" TiO2 * 1.000001 :3", "TiO2", 1.000001, "TiO2*1.000001:3"},
        {"water*０.９:3", "water", 0.9, "water*0.9:3"},
    };
    for (const auto& c : cases) {
        std::vector<Film> films;
        ASSERT_EQ(model::parse_layers(c.typed, films), "") << c.typed;
        const model::Medium& m = films[0].medium;
        EXPECT_STREQ(m.name, c.name) << c.typed;
        EXPECT_EQ(m.factor, c.factor) << c.typed;
        EXPECT_EQ(m.name + model::factor_text(m) + ":" + model::decimal_text(films[0].thickness_nm), c.written);
        const model::Medium own = named(c.name);
        for (const double nm : {450.0, 632.8, 1000.0})
            for (const bool dispersive : {false, true}) {
                const complex n = model::index_at(own, nm, dispersive);
                EXPECT_EQ(model::index_at(m, nm, dispersive), complex(n.real() * c.factor, n.imag()))
                    << c.typed << " " << nm << " " << dispersive;
            }
    }

    // Beside the same name unscaled, either first, each layer its own index.
    for (const char* text : {"MgF2:10,MgF2*1.2:20,MgF2:30", "MgF2*1.2:10,MgF2:20,MgF2*0.8:30"}) {
        Stack s = stack(1, {}, 1.52);
        ASSERT_EQ(model::parse_layers(text, s.layers), "");
        for (const bool dispersive : {false, true}) {
            s.dispersive = dispersive;
            const model::Indices x = model::indices_at(s, 550);
            for (std::size_t j = 0; j < s.layers.size(); ++j)
                EXPECT_EQ(x.layers[j], model::index_at(s.layers[j].medium, 550, dispersive)) << text << " " << j;
            EXPECT_NE(x.layers[0], x.layers[1]) << text;
        }
    }

    for (long micro = 500000; micro <= 2000000; micro += 997) {
        model::Medium m = named("MgF2");
        m.factor = static_cast<double>(micro) / 1e6;
        std::vector<Film> films;
        ASSERT_EQ(model::parse_layers("MgF2" + model::factor_text(m) + ":1", films), "") << micro;
        EXPECT_EQ(films[0].medium.factor, m.factor) << micro;
    }
}

TEST(Stack, NamedMediaFollowTheirDataOnlyWhenDispersive)
{
    // Today's constants without a wavelength; the data with one (aluminium differs at 632.8 nm).
    const model::Medium al = named("Aluminum");
    EXPECT_EQ(model::index_at(al, 632.8, false), complex(1.37, 7.62));
    EXPECT_NEAR(model::index_at(al, 632.8, true).real(), 1.448, 5e-4);
    EXPECT_NEAR(model::index_at(al, 632.8, true).imag(), 7.537, 5e-4);
    EXPECT_NEAR(model::index_at(al, 2000, true).imag(), 20.3, 0.05);  // past the typed limit of k
    EXPECT_NEAR(model::index_at(named("diamond"), 632.8, true).real(), 2.4122, 5e-5);
    // A name new to films has its data at the helium-neon line even without a wavelength.
    EXPECT_NEAR(model::index_at(named("TiO2"), 632.8, false).real(), 2.5837, 5e-5);
    EXPECT_NEAR(model::index_at(named("酸化チタン"), 550, true).real(), 2.648, 5e-4);
    for (const char* name : {"MgF2", "SiO2", "ZnS", "copper", "二酸化ケイ素", "硫化亜鉛", "銅", "ｍｇｆ２"})
        EXPECT_NE(named(name).table, nullptr) << name;
    // The window's media stay today's eight.
    EXPECT_EQ(model::named_medium("MgF2"), nullptr);
    EXPECT_EQ(model::named_medium("copper"), nullptr);
}

TEST(Stack, LayersThatRepeatAMediumKeepTheirOwnIndexAndPhase)
{
    // Every named medium twice, between typed layers of the same constants: each layer's index
    // is its own medium's, to the bit, with or without the data.
    Stack s = stack(1, {}, 1.5);
    for (int round = 0; round < 2; ++round)
        for (int k = 0; k < model::film_medium_count; ++k) {
            const model::Medium m = named(model::film_media[k].name);
            s.layers.push_back(Film{m, 10.0 + k});
            s.layers.push_back(Film{typed(m.index), 20.0 + k});
        }
    s.substrate = named("crown-glass");
    for (const bool dispersive : {false, true}) {
        s.dispersive = dispersive;
        const model::Indices x = model::indices_at(s, 550);
        ASSERT_EQ(x.layers.size(), s.layers.size());
        for (std::size_t j = 0; j < s.layers.size(); ++j)
            EXPECT_EQ(x.layers[j], model::index_at(s.layers[j].medium, 550, dispersive)) << dispersive << " " << j;
        EXPECT_EQ(x.substrate, model::index_at(s.substrate, 550, dispersive));
    }
    // A medium again at another thickness, or again at the same one, as a layer of an index one
    // bit apart: the same powers but for rounding.
    const complex a(2.35, 0.01), b(1.38, 0), a_apart(std::nextafter(2.35, 3.0), 0.01);
    for (const double degrees : {0.0, 35.0})
        for (const double third : {58.5, 140.0}) {
            const StackResult r = model::stack_at(stack(1, {layer(a, 58.5), layer(b, 99.6), layer(a, third)}, 1.52), 550, degrees);
            const StackResult apart =
                model::stack_at(stack(1, {layer(a, 58.5), layer(b, 99.6), layer(a_apart, third)}, 1.52), 550, degrees);
            EXPECT_NEAR(r.Rs, apart.Rs, 1e-12) << degrees << " " << third;
            EXPECT_NEAR(r.Tp, apart.Tp, 1e-12) << degrees << " " << third;
            EXPECT_NEAR(std::arg(r.rp), std::arg(apart.rp), 1e-12) << degrees << " " << third;
        }
}

TEST(Stack, RangesOfTheNamedMedia)
{
    Stack s = stack(1, {}, 1.5);
    std::vector<Film> films;
    ASSERT_EQ(model::parse_layers("TiO2:50,ZnS:60,MgF2:70", films), "");
    s.layers = films;
    s.substrate = named("diamond");
    double lowest = 0, highest = 0;
    model::shared_range(s, lowest, highest);
    EXPECT_DOUBLE_EQ(lowest, 430);
    EXPECT_DOUBLE_EQ(highest, 760);
    EXPECT_EQ(model::range_problem(s, 430, 760), "");
    EXPECT_EQ(model::range_problem(s, 420, 700), "TiO2 has data from 430 to 1530 nm");
    EXPECT_EQ(model::range_problem(s, 500, 780), "diamond has data from 226 to 760 nm");
}

// The manual's worked examples, each with the figure it quotes.
Stack on(const char* substrate, const char* layers_text, bool back = false)
{
    Stack s;
    s.dispersive = true;
    s.substrate = named(substrate);
    EXPECT_EQ(model::parse_layers(layers_text, s.layers), "") << layers_text;
    s.back = back;
    return s;
}

TEST(Stack, WorkedExamples)
{
    Stack bare;
    bare.dispersive = true;
    bare.substrate = named("crown-glass");
    EXPECT_NEAR(average_r(model::stack_at(bare, 550, 0)), 0.042, 0.0005);
    // A quarter wave of MgF2 at 550 nm: 550 / (4 x 1.3785) = 99.7 nm.
    EXPECT_NEAR(average_r(model::stack_at(on("crown-glass", "MgF2:99.7"), 550, 0)), 0.0125, 0.0003);
    // Ten pairs of quarter waves of TiO2 (51.9 nm) and SiO2 (94.2 nm).
    std::string bragg;
    for (int k = 0; k < 10; ++k)
        bragg += std::string(k == 0 ? "" : ",") + "TiO2:51.93,SiO2:94.19";
    EXPECT_GT(average_r(model::stack_at(on("crown-glass", bragg.c_str()), 550, 0)), 0.99);
    const StackResult thin = model::stack_at(on("crown-glass", "silver:15"), 550, 0);
    EXPECT_NEAR(average_r(thin), 0.54, 0.01);
    EXPECT_NEAR(average_t(thin), 0.44, 0.01);
    EXPECT_NEAR(average_r(model::stack_at(on("crown-glass", "silver:50"), 550, 0)), 0.96, 0.01);
    // A slide reflects from both faces: about 4 % more.
    Stack slide = bare;
    slide.back = true;
    EXPECT_NEAR(average_r(model::stack_at(slide, 550, 0)), 0.0813, 0.0005);
    Stack gold;
    gold.dispersive = true;
    gold.substrate = named("gold");
    EXPECT_NEAR(average_r(model::stack_at(gold, 700, 0)), 0.97, 0.005);
    EXPECT_NEAR(average_r(model::stack_at(gold, 500, 0)), 0.48, 0.01);
}

}  // namespace
