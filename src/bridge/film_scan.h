// A spectrometer's spectrum on the page: the sample (and a dark and a reference spectrum, which
// make raw counts reflectance) drawn over the films' spectrum view, and a layer's thickness (and
// index) fitted to it on the films' stack, as reflectance-export fit --fit-thickness does and
// png --view spectrum --data --fit draws. Nothing here runs until the page gives a spectrum.
#pragma once

#include <cstddef>
#include <string>

namespace bridge {

// The three files the page gives: the sample, the dark and the reference spectrum.
enum class SpectrumFile { sample = 0, dark = 1, reference = 2 };

// Reads `size` bytes as a spectrometer's file into `which`, as lab::read_spectrum reads it. As
// JSON: {"ok":true,"rows":200,"from":"400","to":"799","unit":"percent"} (unit percent, fraction
// or counts), or the refusal in both languages, {"ok":false,"header":false,"ja":"...","en":"..."},
// "header" true where the file has a spectrum's header or marker and fails after it (a file
// without is no spectrum at all). A refused file leaves what was there.
std::string load_spectrum(SpectrumFile which, const char* bytes, std::size_t size);

// The reference spectrum's medium, as --reference-medium reads it (a films' medium or a typed
// index): "" when taken, else the refusal as JSON in both languages.
std::string set_reference_medium(const std::string& text);

// The spectrum as JSON: {"sample":true,"rows":200,"from":"400","to":"799","unit":"counts",
// "dark":true,"reference":true,"drawn":true,"why":null}: whether each file is in, whether the
// points are drawn (as reflectance), and else why not in both languages ({"ja":..,"en":..}): raw
// counts without a dark and a reference spectrum (drawn after a fit with a free scale), or what
// lab::spectrum_reflectance refuses.
std::string spectrum_json();

// The thickness fit's controls: the layer (from 1), its index too, a free scale.
struct SpectrumFitControls {
    int layer = 1;
    bool fit_index = false;
    bool free_scale = false;
};

// Fits the layer of the films' stack (its layers the start, its substrate, back face and angle)
// to the spectrum's reflectance: {"ok":true,"ja":[lines],"en":[lines]}, lab::thickness_report's
// lines in both languages, the fitted layer then put into the stack (lab::fitted_stack) and the
// points drawn as the fit sees them (over its scale); or {"ok":false,"ja":"...","en":"..."}.
std::string fit_spectrum(const SpectrumFitControls& controls);

// The spectrum and its files gone, the points with them.
void clear_spectrum();

}  // namespace bridge
