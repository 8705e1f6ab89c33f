// The layers' text on any bytes, as a link or a command line hands it over: its repeats written
// out, then its items read. A stack read has 1 to layers_most layers, each of a thickness from 0
// to thickness_highest_nm, a typed index within its limits or a name with a factor within its
// own, and its items written back as text read to the same stack; a refusal is one line in
// reasonable length.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/csv.h"
#include "model/repeats.h"
#include "model/stack.h"
#include "fuzz.h"

namespace {

// An item as the layers' text writes it: a name (and its factor) or the typed index, then the
// thickness.
std::string item_text(const model::Film& f)
{
    std::string medium;
    if (f.medium.name)
        medium = f.medium.name + model::factor_text(f.medium);
    else
        medium = model::decimal_text(f.medium.index.real()) +
                 (f.medium.index.imag() != 0 ? "+" + model::decimal_text(f.medium.index.imag()) + "i" : "");
    return medium + ":" + model::decimal_text(f.thickness_nm);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string expanded;
    if (!model::expand_repeats(text, expanded)) {
        FUZZ_CHECK(expanded.empty());
        return 0;
    }
    std::vector<model::Film> films;
    const std::string problem = model::parse_layers(expanded, films);
    if (!problem.empty()) {
        FUZZ_CHECK(problem.find('\n') == std::string::npos && problem.size() < 400);
        return 0;
    }
    FUZZ_CHECK(!films.empty() && films.size() <= static_cast<std::size_t>(model::layers_most));
    std::string written;
    for (const model::Film& f : films) {
        FUZZ_CHECK(f.thickness_nm >= 0 && f.thickness_nm <= model::thickness_highest_nm);
        if (f.medium.name) {
            FUZZ_CHECK(f.medium.factor >= model::factor_lowest && f.medium.factor <= model::factor_highest);
        } else {
            FUZZ_CHECK(f.medium.index.real() >= model::layer_n_lowest && f.medium.index.real() <= model::layer_n_highest);
            FUZZ_CHECK(f.medium.index.imag() >= 0 && std::isfinite(f.medium.index.imag()));
        }
        written += (written.empty() ? "" : ",") + item_text(f);
    }
    std::vector<model::Film> again;
    FUZZ_CHECK(model::parse_layers(written, again).empty() && again.size() == films.size());
    for (std::size_t k = 0; k < films.size(); ++k) {
        FUZZ_CHECK(again[k].thickness_nm == films[k].thickness_nm);
        FUZZ_CHECK(again[k].medium.index == films[k].medium.index && again[k].medium.factor == films[k].medium.factor);
        FUZZ_CHECK(again[k].medium.table == films[k].medium.table);
    }
    return 0;
}
