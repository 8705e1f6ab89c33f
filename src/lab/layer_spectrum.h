// The reflectance of a stack at a set of wavelengths as one of its layers changes thickness and
// index, for a fit that asks for the whole spectrum a thousand times: what the other media give
// is worked out once per wavelength, and the layer's own interfaces once per index. Each value
// is model::stack_at()'s to the last bit.
#pragma once

#include <complex>
#include <cstddef>
#include <vector>

#include "model/stack.h"

namespace lab {

class LayerSpectrum {
public:
    // The stack's indices `at` each wavelength of `nm`, `layer` the one that varies (0 the light's
    // side's first), the light unpolarised at `degrees` of incidence.
    LayerSpectrum(const std::vector<model::Indices>& at, const std::vector<double>& nm, std::size_t layer,
                  double degrees);

    // (Rs + Rp) / 2 at the k-th wavelength with the layer `d` nm thick and of `index` there.
    double at(std::size_t k, double d, std::complex<double> index);

private:
    using complex = std::complex<double>;
    // One wavelength: the media on either side of the layer, the state of the recursion beneath
    // it, the interfaces and phases above it, and what the last index gave.
    struct Wavelength {
        double k0 = 0, along = 0;
        complex n_above, q_above, n_beneath, q_beneath;
        bool on_substrate = false;  // the layer lies on the substrate: nothing beneath to carry
        complex phase_beneath;      // of the medium beneath, when it is a layer
        complex r_beneath[2];       // the recursion up to the interface beneath the layer's
        std::size_t above_from = 0;  // this wavelength's interfaces and phases above the layer
        std::size_t above_count = 0;
        bool cached = false;
        complex last_index, q, r_top[2], r_on[2];  // r_on: the stack from the layer down
    };
    double fallback(std::size_t k, double d, complex index);

    std::vector<model::Indices> at_;  // kept for a back face, which takes the model's whole path
    std::vector<double> nm_;
    std::size_t layer_;
    double degrees_, cosine_ = 1;
    int polarisations_;
    bool back_;
    std::vector<Wavelength> wavelengths_;
    std::vector<complex> above_r_[2], above_phase_;  // from the layer up: interface r and the phase beneath it
};

}  // namespace lab
