// A spectrometer's spectrum read from the files it exports, and raw counts made reflectance from
// a dark and a reference spectrum.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "lab/lab_text.h"
#include "model/stack.h"

namespace lab {

enum class SpectrumUnit {
    counts,    // raw: a marker file's rows, the detector's counts
    percent,   // a two-column CSV whose value column names %
    fraction,  // a two-column CSV of fractions (R, Reflectance)
};

struct Spectrum {
    std::vector<double> nm;     // rising, every wavelength once
    std::vector<double> value;  // as the file has it, in `unit`
    SpectrumUnit unit = SpectrumUnit::counts;
};

// The most rows a spectrum may have.
inline constexpr int spectrum_rows_most = 100000;

// Reads a spectrometer's export: `Key: value` header lines, a marker line (>>>>>Begin ...<<<<<),
// then wavelength (nm) and value rows separated by tabs (a decimal comma read as a point) up to
// an end marker; or a CSV of two columns under a header `Wavelength (nm),Reflectance (%)` (a
// value column without % holds fractions). A UTF-8 byte order mark and CR LF line ends are
// taken. Fills `spectrum` and returns no note, or the problem with the line at fault.
Note read_spectrum(const char* bytes, std::size_t size, Spectrum& spectrum);

// The reflectance (a fraction) of `sample` from raw counts, R = (S - D) / (Ref - D) x R_ref,
// R_ref the reference medium's reflectance from air at normal incidence at each wavelength (its
// dispersion data for a named medium). The three spectra must hold the same wavelengths. Fills
// `reflectance` and returns no note, or the problem: the first wavelength that differs, one
// where the reference is no brighter than the dark, or one outside the medium's data.
Note spectrum_reflectance(const Spectrum& sample, const Spectrum& dark, const Spectrum& reference,
                          const model::Medium& reference_medium, std::vector<double>& reflectance);

// What a spectrum's values are as reflectance (fractions), the one rule of every frontend: with a
// dark and a reference spectrum (and the reference's medium) through spectrum_reflectance, in
// whatever unit the sample holds; else as the file has them, % made fractions; raw counts without
// them only with a free scale (a fit's common scale takes them as they are), and otherwise
// Text::spectrum_raw_counts, which each frontend words with its own controls.
struct SpectrumInputs {
    const Spectrum* dark = nullptr;  // both or neither, with the medium
    const Spectrum* reference = nullptr;
    const model::Medium* reference_medium = nullptr;
    bool free_scale = false;
};
Note spectrum_values(const Spectrum& sample, const SpectrumInputs& inputs, std::vector<double>& reflectance);

// The reference medium named as --reference-medium names it: a films' medium (model::film_medium)
// or a typed index as --layers takes one. Returns no note or the problem.
Note parse_reference_medium(const std::string& text, model::Medium& medium);

}  // namespace lab
