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

class LayerReflectance {
public:
    // The stack's indices `at` each wavelength of `nm`, `layer` the one that varies (0 the light's
    // side's first), the light unpolarised at `degrees` of incidence.
    LayerReflectance(const std::vector<model::Indices>& at, const std::vector<double>& nm, std::size_t layer,
                  double degrees);

    // (Rs + Rp) / 2 at the k-th wavelength with the layer `d` nm thick and of `index` there.
    double at(std::size_t k, double d, std::complex<double> index);

    using complex = std::complex<double>;
    struct Pass {
        complex r, t;  // t only with a back face, which needs the power carried
    };

private:
    // The stack's recursion in one direction, cut at the layer: the media on either side of it,
    // the state beneath it, the interfaces and phases above it, and what the last index gave.
    struct Cut {
        complex n_above, q_above, ca_above, n_beneath, q_beneath, phase_beneath;
        bool on_last = false;  // the layer lies on the last medium: nothing beneath to carry
        Pass beneath[2];
        std::size_t above_from = 0, above_count = 0;  // into above_ and above_phase_
        Pass top[2], on[2];                           // the layer's top interface, the stack from it down
    };
    // One wavelength: the cuts of the stack from the light and, with a back face, from the slab.
    struct Wavelength {
        double k0 = 0, along = 0;
        Cut front, back;
        double into[2][2] = {}, from[2][2] = {};  // of the powers carried, [direction][polarisation]
        double face_r[2] = {};                    // the back face's reflectance
        bool cached = false;
        complex last_index, q;
    };
    Cut cut_of(const std::vector<complex>& n, const std::vector<complex>& q, const std::vector<complex>& phase,
               std::size_t f, double cosine);
    void enter(Cut& cut, complex index, complex q) const;
    Pass through(const Cut& cut, int p, complex phase) const;
    double fallback(std::size_t k, double d, complex index);

    std::vector<model::Indices> at_;  // kept for a layer of no thickness, which is none
    std::vector<double> nm_;
    std::size_t layer_;
    double degrees_, cosine_ = 1;
    int polarisations_;
    bool back_;
    std::vector<Wavelength> wavelengths_;
    std::vector<Pass> above_[2];  // the interfaces above a cut, from the layer up
    std::vector<complex> above_phase_;  // the phase factor of the medium beneath each
};

}  // namespace lab
