// One layer's spectrum against the model's stack, to the last bit: the fit of a thickness finds
// the same least, and prints the same digits, only if every value is the model's own. Stacks
// with the layer at the top, in the middle and on the substrate, with layers of no thickness
// about it, repeated pairs, absorption, a metal, dispersive media and a dispersive light side,
// on a slide with its back face, at normal and oblique incidence; the index changed and kept
// between spectra as a fit does.
#include <gtest/gtest.h>

#include <complex>
#include <cstring>
#include <string>
#include <vector>

#include "lab/layer_reflectance.h"
#include "model/stack.h"

namespace {

model::Medium named(const char* name)
{
    model::Medium m;
    EXPECT_TRUE(model::film_medium(name, m)) << name;
    return m;
}

model::Medium typed(double n, double k = 0)
{
    model::Medium m;
    m.index = {n, k};
    return m;
}

bool same_bits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(LayerReflectance, IsTheModelsStackToTheLastBit)
{
    const model::Medium mgf2 = named("MgF2"), tio2 = named("TiO2"), sio2 = named("SiO2");
    const struct {
        const char* name;
        model::Medium light;
        std::vector<model::Film> layers;
        model::Medium substrate;
        std::size_t layer;
        double degrees;
        double beyond = -1;  // the back face's far index, or none
    } cases[] = {
        {"one layer on glass", typed(1), {{typed(1.38), 100}}, named("crown-glass"), 0, 0},
        {"an absorbing layer at 45 degrees", typed(1), {{typed(2.1, 0.3), 50}}, typed(1.52), 0, 45},
        {"at the top of three, one of no thickness beneath", typed(1),
         {{mgf2, 120}, {tio2, 0}, {sio2, 300}}, named("crown-glass"), 0, 30},
        {"in the middle, layers of no thickness on both sides", typed(1),
         {{mgf2, 80}, {sio2, 0}, {tio2, 60}, {mgf2, 0}, {sio2, 200}}, named("fused-silica"), 2, 60},
        {"on the substrate beneath pairs", typed(1),
         {{tio2, 55}, {sio2, 90}, {tio2, 55}, {sio2, 90}, {tio2, 55}}, named("crown-glass"), 4, 20},
        {"within repeated pairs, the same as its neighbours two away", typed(1),
         {{tio2, 55}, {sio2, 90}, {tio2, 55}, {sio2, 90}, {tio2, 55}, {sio2, 90}}, named("crown-glass"), 2, 0},
        {"on gold at grazing incidence", typed(1), {{sio2, 40}}, named("gold"), 0, 85},
        {"under water, from the dispersive light side", named("water"), {{mgf2, 500}, {tio2, 70}},
         named("crown-glass"), 1, 40},
        {"under water, the layer first", named("water"), {{mgf2, 500}, {tio2, 70}}, named("crown-glass"), 0, 50},
        {"at 90 degrees", typed(1.33), {{typed(1.6), 250}}, typed(1.52), 0, 90},
        {"a slide's coating, its back face in air", typed(1), {{mgf2, 612}}, named("crown-glass"), 0, 0, 1},
        {"the lower of two on a slide at 30 degrees", typed(1), {{typed(1.38), 100}, {typed(2.0), 40}},
         typed(1.52), 1, 30, 1},
        {"the middle of three on a slide in water at 60 degrees", typed(1),
         {{tio2, 60}, {typed(1.9, 0.05), 80}, {sio2, 0}, {mgf2, 110}}, named("sapphire"), 1, 60, 1.33},
        {"an absorbing layer on a slide at 50 degrees", typed(1), {{typed(2.1, 0.3), 50}}, typed(1.52), 0, 50, 1},
        {"from glass, the back face past its critical angle", typed(1.5), {{typed(1.38), 200}}, typed(1.6), 0, 60, 1},
        {"from glass, nothing crossing into the slab", typed(1.5), {{typed(1.38), 200}}, typed(1.2), 0, 60, 1},
        {"the slab's absorption left to its top face", typed(1), {{sio2, 300}}, typed(1.7, 0.01), 0, 20, 1},
    };
    std::vector<double> nm;
    for (int k = 0; k < 41; ++k)
        nm.push_back(450 + 10.0 * k);
    for (const auto& c : cases) {
        model::Stack stack;
        stack.light = c.light;
        stack.layers = c.layers;
        stack.substrate = c.substrate;
        stack.back = c.beyond >= 0;
        stack.beyond = typed(c.beyond);
        stack.dispersive = true;
        std::vector<model::Indices> at;
        for (const double w : nm)
            at.push_back(model::indices_at(stack, w));
        lab::LayerReflectance spectrum(at, nm, c.layer, c.degrees);
        // A fit's order: thicknesses at the layer's own index, then indices that move and repeat.
        const struct {
            double d, factor, k;
        } steps[] = {{10, 1, 0}, {123.4, 1, 0}, {9999.5, 1, 0}, {700, 1.1, 0}, {700.001, 1.1, 0},
                     {700, 0.9, 0.02}, {0, 0.9, 0.02}, {35, 1, 0}};
        for (const auto& s : steps)
            for (std::size_t k = 0; k < nm.size(); ++k) {
                model::Indices x = at[k];
                x.layers[c.layer] = {x.layers[c.layer].real() * s.factor, x.layers[c.layer].imag() + s.k};
                x.thickness_nm[c.layer] = s.d;
                const model::StackResult r = model::stack_at(x, nm[k], c.degrees);
                const double expected = (r.Rs + r.Rp) / 2;
                const double got = spectrum.at(k, s.d, x.layers[c.layer]);
                ASSERT_TRUE(same_bits(got, expected))
                    << c.name << ", d " << s.d << " nm, index x " << s.factor << " at " << nm[k] << " nm: " << got
                    << " against " << expected;
            }
    }
}

}  // namespace
