// Decoding a file's bytes into UTF-8: each encoding read character by character, with the line
// of the first character that is not text.
#include "jtext/text_encoding.h"

#include <cstdint>

namespace jtext {

// Success is told by n alone: 0 is also the return value for a NUL byte, which has n = 1. p[0] is
// read before `left` is looked at, so the caller must have at least one byte left.
std::uint32_t utf8_at(const unsigned char* p, std::size_t left, std::size_t& n)
{
    const unsigned b = p[0];
    n = 0;
    if (b < 0x80) {
        n = 1;
        return b;
    }
    std::size_t need = 0;
    std::uint32_t min = 0, cp = 0;
    if ((b & 0xE0) == 0xC0)
        need = 2, min = 0x80, cp = b & 0x1Fu;
    else if ((b & 0xF0) == 0xE0)
        need = 3, min = 0x800, cp = b & 0x0Fu;
    else if ((b & 0xF8) == 0xF0)
        need = 4, min = 0x10000, cp = b & 0x07u;
    else
        return 0;
    // Checked before the loop, so that p[k] stays within the bytes left.
    if (need > left)
        return 0;
    for (std::size_t k = 1; k < need; ++k) {
        if ((p[k] & 0xC0) != 0x80)
            return 0;
        cp = cp << 6 | (p[k] & 0x3Fu);
    }
    // `min` turns down overlong forms: E0 80 AF gathers to 0x2F, below the 0x800 that a three-byte
    // form starts at. n is still 0 here.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    n = need;
    return cp;
}


std::uint32_t cp932_code_point(std::uint32_t code)
{
    if (code >= 0x80 && code <= 0xFF)
        return _cp932tbl[code - 0x80];
    // Codes below 0x80 take the -1 path too and give 0. 0x8140 has lead and trail offsets 0, so it
    // lands on index 0x80, the first entry after the single bytes.
    const int index = code > 0xFF && code <= 0xFFFF ? cp932_index(code >> 8, code & 0xFF) : -1;
    return index < 0 ? 0 : _cp932tbl[index];
}

namespace {

bool is_text(std::uint32_t cp)
{
    return cp >= 0x20 ? cp != 0x7F : cp == '\t' || cp == '\n' || cp == '\r';
}

// Tab, LF and CR count here as well, but stop_at is reached only after is_text has let those
// through.
bool is_control(std::uint32_t cp)
{
    return cp < 0x20 || cp == 0x7F;
}

// Where a decoder stopped: the line of the first character that is not text, 0 if none.
struct Stop {
    // Lines count from 1, which leaves 0 free to mean that the decoder reached the end.
    long line = 0;
    int control = -1;
};

// Counts lines as an editor does: LF, CR LF and CR each end one.
struct LineCount {
    long line = 1;
    bool after_cr = false;
    void see(std::uint32_t cp)
    {
        // In CR LF the CR counts the line and the LF right after it does not.
        if (cp == '\r' || (cp == '\n' && !after_cr))
            ++line;
        after_cr = cp == '\r';
    }
};

// `decoded` tells a real NUL from the 0 that stands for bytes with no character; without it
// malformed input would be reported as control character 0.
Stop stop_at(const LineCount& lines, std::uint32_t cp, bool decoded)
{
    return {lines.line, decoded && is_control(cp) ? static_cast<int>(cp) : -1};
}

// Appends without a bounds check, so `out` must have the room decoded_capacity gives. U+FF71, for
// one, becomes the three bytes EF BD B1.
struct Writer {
    explicit Writer(char* to) : out(to) {}
    char* out;
    std::size_t length = 0;
    void put(std::uint32_t cp)
    {
        auto byte = [this](std::uint32_t b) { out[length++] = static_cast<char>(b); };
        if (cp < 0x80) {
            byte(cp);
        } else if (cp < 0x800) {
            byte(0xC0 | cp >> 6);
            byte(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            byte(0xE0 | cp >> 12);
            byte(0x80 | (cp >> 6 & 0x3F));
            byte(0x80 | (cp & 0x3F));
        } else {
            byte(0xF0 | cp >> 18);
            byte(0x80 | (cp >> 12 & 0x3F));
            byte(0x80 | (cp >> 6 & 0x3F));
            byte(0x80 | (cp & 0x3F));
        }
    }
};

// Each decoder returns where it stopped: nowhere when every character was text.
Stop from_utf8(const unsigned char* p, std::size_t size, Writer& w)
{
    LineCount lines;
    for (std::size_t k = 0; k < size;) {
        std::size_t n = 0;
        const std::uint32_t cp = utf8_at(p + k, size - k, n);
        if (n == 0 || !is_text(cp))
            return stop_at(lines, cp, n != 0);
        // utf8_at has validated these bytes, so they are copied as they are rather than encoded
        // again.
        for (std::size_t i = 0; i < n; ++i)
            w.out[w.length++] = static_cast<char>(p[k + i]);
        lines.see(cp);
        k += n;
    }
    return {};
}

Stop from_cp932(const unsigned char* p, std::size_t size, Writer& w, bool& user_defined)
{
    LineCount lines;
    for (std::size_t k = 0; k < size;) {
        const unsigned b = p[k];
        std::uint32_t cp = b;
        std::size_t n = 1;
        if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) {
            // A lead byte at the very end gets trail 0, which cp932_index refuses, so decoding
            // stops there instead of reading past the buffer.
            const int index = cp932_index(b, k + 1 < size ? p[k + 1] : 0);
            cp = index < 0 ? 0 : _cp932tbl[index];
            n = 2;
            // Only codes the table knows are replaced; an invalid pair keeps cp = 0 and stops
            // below.
            if (cp != 0 && b >= 0xF0 && b <= 0xF9) {
                cp = 0xFFFD;
                user_defined = true;
            }
        } else if (b >= 0x80) {
            cp = _cp932tbl[b - 0x80];  // half-width katakana, or 0
        }
        // cp is 0 both for a NUL byte and for a code without a character; b == 0 picks out the
        // NUL.
        if (cp == 0 || !is_text(cp))
            return stop_at(lines, cp, cp != 0 || b == 0);
        w.put(cp);
        lines.see(cp);
        k += n;
    }
    return {};
}

Stop from_utf16(const unsigned char* p, std::size_t size, bool big_endian, Writer& w)
{
    LineCount lines;
    auto unit = [&](std::size_t k) -> std::uint32_t {
        const std::uint32_t first = p[k], second = p[k + 1];
        return big_endian ? (first << 8 | second) : (second << 8 | first);
    };
    for (std::size_t k = 0; k < size;) {
        // unit reads two bytes, so an odd last byte has to stop the decoder first.
        if (size - k < 2)
            return stop_at(lines, 0, false);
        std::uint32_t cp = unit(k);
        k += 2;
        if (cp >= 0xDC00 && cp <= 0xDFFF)
            return stop_at(lines, cp, false);
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            // With no second unit left, low is 0 and fails the range test like any other unpaired
            // high surrogate.
            const std::uint32_t low = size - k >= 2 ? unit(k) : 0;
            if (low < 0xDC00 || low > 0xDFFF)
                return stop_at(lines, cp, false);
            // D83D DE00 gives 0x10000 + (0x3D << 10 | 0x200) = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10 | (low - 0xDC00));
            k += 2;
        }
        if (!is_text(cp))
            return stop_at(lines, cp, true);
        w.put(cp);
        lines.see(cp);
    }
    return {};
}

}  // namespace

Decoding decode_text(const unsigned char* bytes, std::size_t size, char* out, std::size_t& length)
{
    Writer w(out);
    Decoding result;
    Stop stop;
    // A byte order mark settles the encoding: bad bytes after it are reported, with no second try
    // as CP932.
    if (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        stop = from_utf8(bytes + 3, size - 3, w);
    } else if (size >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF))) {
        stop = from_utf16(bytes + 2, size - 2, bytes[0] == 0xFE, w);
    } else {
        stop = from_utf8(bytes, size, w);
        if (stop.line != 0) {
            const Stop as_utf8 = stop;
            // Drops what the UTF-8 attempt wrote, so that CP932 starts again at the beginning of
            // `out`.
            w.length = 0;
            stop = from_cp932(bytes, size, w, result.user_defined);
            // On an equal line the CP932 stop stands, along with its control character.
            if (stop.line != 0 && as_utf8.line > stop.line)
                stop = as_utf8;
        }
    }
    result.bad_line = stop.line;
    result.control = stop.control;
    // The flag may have been set before a later byte stopped the decoder; it is kept only for a
    // text decoded to its end.
    if (stop.line != 0)
        result.user_defined = false;
    length = w.length;
    return result;
}

}  // namespace jtext
