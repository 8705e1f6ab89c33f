// One layer's spectrum: model::stack_at()'s recursion from the substrate up, cut at the layer.
// The interfaces beneath and above it do not move with its thickness or index, nor does the
// recursion's state beneath it; the same operations in the same order keep every bit.
#include "lab/layer_spectrum.h"

#include <cstdint>
#include <cstring>

#include "model/physics.h"

namespace lab {

namespace {

using complex = std::complex<double>;

// q = N cos(theta) on the branch where the wave decays, as the model takes it.
complex normal_part(complex n, double along)
{
    complex q = std::sqrt(n * n - along * along);
    if (q.imag() < 0 || (q.imag() == 0 && q.real() < 0))
        q = -q;
    return q;
}

// r of the interface a to b; `ca` is cos(theta_a), taken for p only.
complex interface_r(bool p, complex na, complex qa, complex ca, complex nb, complex qb)
{
    if (na == nb)
        return 0.0;
    if (!p)
        return (qa - qb) / (qa + qb);
    const complex above = nb * nb * ca, below = na * qb;
    return (above - below) / (above + below);
}

// The stack's r one interface up, `r` beneath it across a medium of phase factor `phase`.
complex up(complex interface, complex r, complex phase)
{
    const complex round = r * phase * phase;
    const complex below = 1.0 + interface * round;
    return (interface + round) / below;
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

LayerSpectrum::LayerSpectrum(const std::vector<model::Indices>& at, const std::vector<double>& nm,
                             std::size_t layer, double degrees)
    : at_(at), nm_(nm), layer_(layer), degrees_(degrees), polarisations_(degrees == 0 ? 1 : 2),
      back_(!at.empty() && at[0].beyond >= 0)
{
    double sine = 0;
    model::sine_cosine(degrees, sine, cosine_);
    if (back_)
        return;
    wavelengths_.resize(at.size());
    std::vector<complex> n, q, phase;
    for (std::size_t k = 0; k < at.size(); ++k) {
        const model::Indices& x = at[k];
        Wavelength& w = wavelengths_[k];
        w.k0 = 2 * model::nearest_pi / nm[k];
        const double along = degrees == 0 ? 0.0 : x.n1 * sine;
        w.along = along;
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
            q.push_back(normal_part(x.layers[j], along));
            phase.push_back(std::exp(complex(0, w.k0 * x.thickness_nm[j]) * q.back()));
        }
        n.push_back(x.substrate), q.push_back(normal_part(x.substrate, along)), phase.emplace_back(1.0);
        const std::size_t count = n.size();
        const auto r_at = [&](int p, std::size_t j) {
            return interface_r(p == 1, n[j], q[j], j == 0 ? complex(cosine_) : q[j] / n[j], n[j + 1], q[j + 1]);
        };
        w.n_above = n[f - 1], w.q_above = q[f - 1];
        w.n_beneath = n[f + 1], w.q_beneath = q[f + 1];
        w.on_substrate = f + 2 == count;
        w.phase_beneath = phase[f + 1];
        for (int p = 0; p < polarisations_ && !w.on_substrate; ++p) {
            complex r = r_at(p, count - 2);
            for (std::size_t j = count - 2; j-- > f + 1;)
                r = up(r_at(p, j), r, phase[j + 1]);
            w.r_beneath[p] = r;
        }
        w.above_from = above_phase_.size();
        w.above_count = f - 1;
        for (std::size_t j = f - 1; j-- > 0;) {
            for (int p = 0; p < polarisations_; ++p)
                above_r_[p].push_back(r_at(p, j));
            above_phase_.push_back(phase[j + 1]);
        }
    }
}

double LayerSpectrum::fallback(std::size_t k, double d, complex index)
{
    model::Indices& x = at_[k];
    x.layers[layer_] = index;
    x.thickness_nm[layer_] = d;
    const model::StackResult r = model::stack_at(x, nm_[k], degrees_);
    return (r.Rs + r.Rp) / 2;
}

double LayerSpectrum::at(std::size_t k, double d, complex index)
{
    // A back face takes the stack both ways; a layer of no thickness is no layer at all.
    if (back_ || d == 0)
        return fallback(k, d, index);
    Wavelength& w = wavelengths_[k];
    if (!w.cached || !same(index, w.last_index)) {
        w.cached = true, w.last_index = index;
        w.q = normal_part(index, w.along);
        const complex ca_above = w.above_count == 0 ? complex(cosine_) : w.q_above / w.n_above;
        for (int p = 0; p < polarisations_; ++p) {
            const complex beneath = interface_r(p == 1, index, w.q, w.q / index, w.n_beneath, w.q_beneath);
            w.r_on[p] = w.on_substrate ? beneath : up(beneath, w.r_beneath[p], w.phase_beneath);
            w.r_top[p] = interface_r(p == 1, w.n_above, w.q_above, ca_above, index, w.q);
        }
    }
    const complex phase = std::exp(complex(0, w.k0 * d) * w.q);
    double R[2] = {0, 0};
    for (int p = 0; p < polarisations_; ++p) {
        complex r = up(w.r_top[p], w.r_on[p], phase);
        for (std::size_t i = 0; i < w.above_count; ++i)
            r = up(above_r_[p][w.above_from + i], r, above_phase_[w.above_from + i]);
        R[p] = std::norm(r);
    }
    if (polarisations_ == 1)
        R[1] = R[0];
    return (R[0] + R[1]) / 2;
}

}  // namespace lab
