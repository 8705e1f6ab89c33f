// The repeats of a stack's layers' text, written out and folded.
#include "model/repeats.h"

#include <string>
#include <vector>

#include "model/decimal.h"
#include "model/stack.h"

namespace model {

// Converts between the written-out and the short form of a layer list. expand_repeats() scans the
// text once, copying plain characters and replacing each group by its copies; folded_repeats()
// goes through the items from the left, choosing at each position the group whose folding saves
// most. Neither interprets an item beyond comparing or copying its text.
bool expand_repeats(const std::string& text, std::string& expanded)
{
    // The result is cleared first and filled only on success, so a failure at any point leaves it
    // empty. It must not be the same string as text, which is still to be read.
    expanded.clear();
    std::string out;
    for (std::size_t k = 0; k < text.size();) {
        if (text[k] == ')')
            return false;
        if (text[k] != '(') {
            out += text[k++];
            continue;
        }
        const std::size_t close = text.find(')', k);
        if (close == std::string::npos || close + 1 >= text.size() || text[close + 1] != 'x')
            return false;
        const std::string group = text.substr(k + 1, close - k - 1);
        // The search stops at the first ')', so a nested group shows up as a '(' inside this one.
        // A comma at either edge would produce an empty item in the copies.
        if (group.empty() || group.find('(') != std::string::npos || group.front() == ',' || group.back() == ',')
            return false;
        std::size_t end = close + 2;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9')
            ++end;
        double times = 0;
        // The limit applies to each count by itself; the total over several groups is left to
        // parse_layers(), which counts the items.
        if (!model::read_decimal(text.substr(close + 2, end - close - 2), model::layers_most, 0, times) || times < 1)
            return false;
        if (end < text.size() && text[end] != ',')
            return false;
        // "(A:1,B:2)x2" becomes "A:1,B:2,A:1,B:2", with the comma before each copy but the first.
        for (int t = 0; t < static_cast<int>(times); ++t)
            out += (t > 0 ? "," : "") + group;
        k = end;
    }
    expanded = out;
    return true;
}

std::string folded_repeats(const std::vector<std::string>& items)
{
    std::string text;
    const auto join = [&](std::size_t from, std::size_t count) {
        std::string group;
        for (std::size_t k = from; k < from + count; ++k)
            group += (k > from ? "," : "") + items[k];
        return group;
    };
    for (std::size_t k = 0; k < items.size();) {
        // The group of the fewest items whose repeats save the most text.
        std::size_t best_size = 1, best_times = 1;
        long best_saved = 0;
        const auto same = [&](std::size_t a, std::size_t b, std::size_t count) {
            for (std::size_t m = 0; m < count; ++m)
                if (items[a + m] != items[b + m])
                    return false;
            return true;
        };
        // A group longer than half of the remaining items cannot occur twice.
        for (std::size_t size = 1; size <= (items.size() - k) / 2; ++size) {
            std::size_t times = 1;
            while (k + (times + 1) * size <= items.size() && same(k, k + times * size, size))
                ++times;
            const std::string group = join(k, size);
            const long plain = static_cast<long>(times * (group.size() + 1)) - 1;
            // The 3 counts both parentheses and the 'x'. "SiO2:94.3" twice takes 19 characters
            // plain and 13 folded, saving 6; "A:1" twice takes 7 either way and stays written out.
            const long folded = static_cast<long>(group.size() + 3 + std::to_string(times).size());
            // The strict comparison keeps the smaller group when two save the same.
            if (times > 1 && plain - folded > best_saved)
                best_size = size, best_times = times, best_saved = plain - folded;
        }
        const std::string group = join(k, best_size);
        text += (text.empty() ? "" : ",") +
                (best_times > 1 ? "(" + group + ")x" + std::to_string(best_times) : group);
        // Both factors are at least 1, so the loop advances even where nothing folds.
        k += best_size * best_times;
    }
    return text;
}

}  // namespace model
