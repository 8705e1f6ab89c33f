// Quoting what the user gave (an argument, a value, a file's cell or name) for a message on one
// line, as the command line, the reader and the page show it.
#include "jtext/quoted.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "jtext/text_encoding.h"

namespace jtext {

// Quoting user text for a one-line message: escapes for what a terminal would act on or that
// would break the line, and a cut in the middle of what is too long.
namespace {

// What one character of the text shows as, and how many characters that is on screen.
struct Piece {
    std::string text;
    std::size_t width;
};

std::string hex(unsigned char byte)
{
    char out[8];
    std::snprintf(out, sizeof out, "\\x%02x", byte);
    return out;
}

std::vector<Piece> pieces_of(const std::string& text)
{
    std::vector<Piece> pieces;
    for (std::size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c == '\n' || c == '\t' || c == '\r' || c == '\\') {
            const char name = c == '\n' ? 'n' : c == '\t' ? 't' : c == '\r' ? 'r' : '\\';
            pieces.push_back(Piece{std::string{'\\', name}, 2});
            ++at;
        } else if (c < 0x20 || c == 0x7f) {
            pieces.push_back(Piece{hex(c), 4});
            ++at;
        } else if (c < 0x80) {
            pieces.push_back(Piece{std::string(1, static_cast<char>(c)), 1});
            ++at;
        } else {
            std::size_t length = 0;
            const std::uint32_t code =
                utf8_at(reinterpret_cast<const unsigned char*>(text.data()) + at, text.size() - at, length);
            // C1 controls and the line and paragraph separators act on a terminal or break the
            // line like the ASCII controls: their bytes are shown.
            const bool control = (code >= 0x80 && code <= 0x9f) || code == 0x2028 || code == 0x2029;
            if (length == 0 || control) {
                const std::size_t count = length == 0 ? 1 : length;
                for (std::size_t k = 0; k < count; ++k)
                    pieces.push_back(Piece{hex(static_cast<unsigned char>(text[at + k])), 4});
                at += count;
            } else {
                pieces.push_back(Piece{text.substr(at, length), 1});
                at += length;
            }
        }
    }
    return pieces;
}

}  // namespace

std::string quoted(const std::string& text)
{
    const std::vector<Piece> pieces = pieces_of(text);
    std::size_t width = 0;
    for (const Piece& p : pieces)
        width += p.width;

    std::string out = "'";
    if (width <= quoted_max) {
        for (const Piece& p : pieces)
            out += p.text;
        return out + "'";
    }
    // The start and the end, about half each, around one character of ellipsis.
    const std::size_t head_max = (quoted_max - 1) / 2, tail_max = quoted_max - 1 - head_max;
    std::size_t head = 0, head_width = 0;
    while (head < pieces.size() && head_width + pieces[head].width <= head_max)
        head_width += pieces[head++].width;
    std::size_t tail = pieces.size(), tail_width = 0;
    while (tail > head && tail_width + pieces[tail - 1].width <= tail_max)
        tail_width += pieces[--tail].width;
    for (std::size_t k = 0; k < head; ++k)
        out += pieces[k].text;
    out += "\u2026";
    for (std::size_t k = tail; k < pieces.size(); ++k)
        out += pieces[k].text;
    return out + "'";
}

}  // namespace jtext
