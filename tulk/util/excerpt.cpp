/*
 * Builds the whole excerpt in one string, byte by byte, and hands it to the stream in a single
 * insertion.
 */
#include <tulk/util/excerpt.h>

#include <cstdio>
#include <cstring>

namespace tulk {

Excerpt::Excerpt(const char * text, std::size_t limit) : M_text(text), M_limit(limit)
{
}

std::ostream & Excerpt::print(std::ostream & os) const
{
    if (!M_text) {
        return os;
    }
    const std::size_t length = std::strlen(M_text);
    const std::size_t shown = length < M_limit ? length : M_limit;
    std::string out;
    out.reserve(shown + 32);
    for (std::size_t i = 0; i < shown; ++i) {
        // Where char is signed, a byte such as 0xe9 would be negative and print as more than two
        // hex digits.
        const unsigned char c = static_cast<unsigned char>(M_text[i]);
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char hex[5];
            std::snprintf(hex, sizeof(hex), "\\x%02x", c);
            out += hex;
        }
    }
    if (shown < length) {
        out += "... (" + std::to_string(length) + " bytes)";
    }
    return os << out;
}

}  // namespace tulk
