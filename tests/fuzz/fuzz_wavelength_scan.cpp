// The wavelength scan's reader on any bytes: it reads exactly the bytes given (an exactly sized
// heap copy), and either fills a spectrum of 1 to spectrum_rows_most rows whose wavelengths rise
// and whose values are finite, or returns a note that says one line in both languages and leaves
// the spectrum as it was.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "lab/wavelength_scan.h"
#include "fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace lab;
    char* text = new char[size ? size : 1];
    if (size)
        std::memcpy(text, data, size);
    Spectrum spectrum;
    spectrum.nm = {500};
    spectrum.value = {0.5};
    const Note note = read_spectrum(text, size, spectrum);
    delete[] text;
    if (note.text == Text::none) {
        FUZZ_CHECK(!spectrum.nm.empty() && spectrum.nm.size() == spectrum.value.size());
        FUZZ_CHECK(spectrum.nm.size() <= static_cast<std::size_t>(spectrum_rows_most));
        for (std::size_t k = 0; k < spectrum.nm.size(); ++k) {
            FUZZ_CHECK(std::isfinite(spectrum.nm[k]) && std::isfinite(spectrum.value[k]));
            FUZZ_CHECK(k == 0 || spectrum.nm[k] > spectrum.nm[k - 1]);
        }
    } else {
        for (const Lang lang : {Lang::en, Lang::ja}) {
            const std::string said = words(note, lang);
            FUZZ_CHECK(!said.empty() && said.find('\n') == std::string::npos && said.size() < 400);
        }
        FUZZ_CHECK(spectrum.nm.size() == 1 && spectrum.nm[0] == 500 && spectrum.value[0] == 0.5);
    }
    return 0;
}
