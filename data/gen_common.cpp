// Shared by gen_unitbl, gen_bmpb64 and gen_cp932tbl.
#include "gen_common.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <zlib.h>  // crc32

namespace gendata {

// Decodes CP932 codes through iconv, formats hexadecimal, computes CRC-32 and replaces files by
// way of a temporary one. The caller opens one descriptor, passes it to every decode call and
// closes it with iconv_close. Failures come back as text for the caller to print, and a code
// without a character counts as success with cp 0.
iconv_t cp932_open()
{
    return iconv_open("UTF-32LE", "CP932");
}

namespace {

// `size` bytes of `in` (one or two), the code they make shown in `digits` hexadecimal digits.
std::string decode(iconv_t cd, char* in, std::size_t size, unsigned code, int digits, std::uint32_t& cp)
{
    unsigned char out[16] = {};
    char* inp = in;
    char* outp = reinterpret_cast<char*>(out);
    std::size_t inleft = size;
    std::size_t outleft = sizeof out;
    // Resets the descriptor's conversion state, so an earlier failed sequence cannot affect this
    // one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    cp = 0;
    if (iconv(cd, &inp, &inleft, &outp, &outleft) == static_cast<std::size_t>(-1)) {
        // An invalid or incomplete sequence: the code has no character.
        if (errno == EILSEQ || errno == EINVAL)
            return "";
        return "iconv failed on 0x" + hex(code, digits) + ": " + std::strerror(errno);
    }
    // One UTF-32 character fills four bytes; a code yielding two would fill eight and is refused.
    if (inleft != 0 || sizeof out - outleft != 4)
        return "0x" + hex(code, digits) + " does not decode to one character";
    // Lowest byte first: 42 30 00 00 gives 0x3042.
    cp = static_cast<std::uint32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
    return "";
}

}  // namespace

std::string cp932_decode(iconv_t cd, unsigned code, std::uint32_t& cp)
{
    // The lead byte goes first: 0x82A0 becomes 82 A0.
    char in[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    return decode(cd, in, sizeof in, code, 4, cp);
}

std::string cp932_decode_byte(iconv_t cd, unsigned byte, std::uint32_t& cp)
{
    char in[1] = {static_cast<char>(byte)};
    return decode(cd, in, sizeof in, byte, 2, cp);
}

std::string hex(unsigned long v, int digits)
{
    char buf[24];
    // Pads with zeros, so 0x5C with 4 digits gives "005C".
    std::snprintf(buf, sizeof buf, "%0*lX", digits, v);
    return buf;
}

unsigned long crc32_of(const std::string& bytes)
{
    return crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()),
                 static_cast<uInt>(bytes.size()));
}

std::string write_file(const std::string& path, const std::string& text)
{
    const std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (f == nullptr)
        return "cannot create " + tmp + ": " + std::strerror(errno);
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // Saved now because fclose may overwrite errno.
    const int write_errno = errno;
    // Closing flushes buffered data, so a full disk may show only here.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        const int err = !written ? write_errno : errno;
        std::remove(tmp.c_str());
        return "cannot write " + tmp + ": " + std::strerror(err);
    }
    // The old file is replaced only once the new one is completely written and closed.
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        std::remove(tmp.c_str());
        return "cannot rename " + tmp + " to " + path + ": " + std::strerror(err);
    }
    return "";
}

}  // namespace gendata
