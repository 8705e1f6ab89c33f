// The stack that a thickness fit leaves, as the page's films and png --fit draw it: the fitted
// layer at its thickness (and index) to the places the layers' text takes, so that the stack
// written back as --layers reads to the same stack and draws the same curve.
#pragma once

#include <cmath>
#include <vector>

#include "lab/thickness_fit.h"
#include "model/media.h"
#include "model/stack.h"

namespace lab {

// `stack` with layer options.layer of `fit.stack` in its place, its thickness and a typed index's
// real part rounded to model::media_decimals places, a name's factor to model::factor_decimals.
inline model::Stack fitted_stack(const model::Stack& stack, const ThicknessFit& fit, const ThicknessOptions& options)
{
    model::Stack s = stack;
    const auto k = static_cast<std::size_t>(options.layer - 1);
    if (k >= s.layers.size() || k >= fit.stack.layers.size())
        return s;
    const double places = std::pow(10.0, model::media_decimals);
    const double factor_places = std::pow(10.0, model::factor_decimals);
    model::Film film = fit.stack.layers[k];
    film.thickness_nm = std::round(film.thickness_nm * places) / places;
    if (film.medium.table == nullptr)
        film.medium.index = {std::round(film.medium.index.real() * places) / places, film.medium.index.imag()};
    else
        film.medium.factor = std::round(film.medium.factor * factor_places) / factor_places;
    s.layers[k] = film;
    return s;
}

}  // namespace lab
