// SexpScanner reads the server's parenthesised protocol text, such as
// "(hear 12 (p \"TeamA\" 4) \"text\")", one piece at a time: literal
// characters and words, tokens, double-quoted strings and numbers. It works
// on a bounded range of characters, never reads past its end, allocates
// nothing and hands out views into the text. Every reading operation first
// skips white space; one that fails leaves the position where the piece it
// looked for would have begun.
//
// Numbers follow one rule everywhere the server sends them: an optional sign,
// decimal digits, and for reals an optional fraction and exponent. No white
// space inside, no hexadecimal, no inf or nan, and an integer that does not
// fit its type is refused rather than cut to another value.
#ifndef TULK_UTIL_SEXP_SCANNER_H
#define TULK_UTIL_SEXP_SCANNER_H

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace tulk {

namespace sexp {

// The classes of the bytes of the protocol text, looked up once per byte on
// the hot paths: white space, the characters of tokens, and the rest
// (parentheses and double quotes).
enum CharClass : unsigned char {
    OTHER = 0,
    SPACE = 1,
    TOKEN = 2,
};

struct CharClassTable {
    unsigned char of[256];
};

constexpr CharClassTable makeCharClassTable()
{
    CharClassTable table = {};
    for (int c = 0; c < 256; ++c) {
        table.of[c] = TOKEN;
    }
    for (unsigned char c : {' ', '\t', '\n', '\r', '\f', '\v'}) {
        table.of[c] = SPACE;
    }
    for (unsigned char c : {'(', ')', '"'}) {
        table.of[c] = OTHER;
    }
    return table;
}

inline constexpr CharClassTable CHAR_CLASSES = makeCharClassTable();

inline bool isSpace(char c)
{
    return CHAR_CLASSES.of[static_cast<unsigned char>(c)] == SPACE;
}

inline bool isTokenChar(char c)
{
    return CHAR_CLASSES.of[static_cast<unsigned char>(c)] == TOKEN;
}

inline bool isDigit(char c)
{
    return '0' <= c && c <= '9';
}

// Reads a number of the short form the server prints, an optional minus,
// at most 15 decimal digits with an optional point and an optional exponent
// of at most two digits that leaves the digits scaled by at most 10^22 either
// way, from the start of [p, end) into value, correctly rounded, and returns
// the position after it; null when the text there does not start with that
// form. Callers take value only when the number ends where they expect.
const char * scanShortDecimal(const char * p, const char * end, double & value);

// Reads up to n numbers separated by blanks from the start of [p, end) into
// values, each as SexpScanner::real() would read it, and moves p after the
// last; returns how many it read. The numbers are an optional minus, at most
// 15 bytes of digits with at most one point, and an optional exponent of one
// or two digits. It stops at a number of another form, at white space other
// than blanks, past the first 63 bytes and, reading none, where the
// processor lacks the vector instructions it needs: the caller reads on with
// real().
int scanShortDecimals(const char *& p, const char * end, double * values, int n);

// Reads decimal digits from the start of [p, end), at most limit + 1 of
// them, appending each to digits, and returns the position after them.
inline const char * scanDigits(const char * p, const char * end, int limit, std::uint64_t & digits)
{
    for (const char * const stop = end - p > limit ? p + limit + 1 : end; p != stop; ++p) {
        const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
        if (digit > 9) {
            break;
        }
        digits = digits * 10 + digit;
    }
    return p;
}

// Reads an unsigned decimal of at most 9 digits from the start of [p, end)
// into value and returns the position after it; null when there is no digit
// or more than 9. Inline, as integer() reads most numbers by it.
inline const char * scanShortUnsigned(const char * p, const char * end, long & value)
{
    const int MAX_DIGITS = 9;
    // The first digit is tested alone: most numbers read so have one.
    const unsigned first = p != end ? static_cast<unsigned char>(*p) - unsigned{'0'} : 10u;
    if (first > 9) {
        return nullptr;
    }
    std::uint64_t digits = first;
    const char * const after = scanDigits(p + 1, end, MAX_DIGITS - 1, digits);
    if (after - p > MAX_DIGITS) {
        return nullptr;
    }
    value = static_cast<long>(digits);
    return after;
}

}  // namespace sexp

// Converts the whole of text as an integer of type Int by the rule above;
// false, leaving value unchanged, when text is anything else or out of range.
template <typename Int>
bool parseInteger(std::string_view text, Int & value)
{
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    const char * last = text.data() + text.size();
    Int read = 0;
    const std::from_chars_result result = std::from_chars(text.data(), last, read);
    if (text.empty() || result.ec != std::errc() || result.ptr != last) {
        return false;
    }
    value = read;
    return true;
}

// Converts the whole of text as a real by the rule above. A value too small
// for a double reads as zero or the nearest tiny value; one too large is
// refused. False leaves value unchanged.
bool parseReal(std::string_view text, double & value);

// Appends body to out, replacing each backslash followed by quote with the
// quote alone.
void appendUnescaped(std::string_view body, char quote, std::string & out);

class SexpScanner {
public:
    // Scans [begin, end).
    SexpScanner(const char * begin, const char * end);
    // Scans a NUL-terminated text; null scans nothing.
    explicit SexpScanner(const char * text);

    const char * pos() const { return M_pos; }
    bool atEnd() const { return M_pos == M_end; }
    // The text not yet read.
    std::string_view rest() const
    {
        return std::string_view(M_pos, static_cast<std::size_t>(M_end - M_pos));
    }

    // Moves to p, which must lie between the current position and the end.
    void moveTo(const char * p) { M_pos = p; }

    void skipSpaces()
    {
        while (M_pos != M_end && sexp::isSpace(*M_pos)) {
            ++M_pos;
        }
    }
    // Moves to the next c, or to the end when there is none.
    void skipTo(char c)
    {
        while (M_pos != M_end && *M_pos != c) {
            ++M_pos;
        }
    }

    // True, consuming it, when the next character after white space is c.
    bool skip(char c)
    {
        // Most often c is right here, with no white space before it.
        if (M_pos == M_end || *M_pos != c) {
            skipSpaces();
            if (M_pos == M_end || *M_pos != c) {
                return false;
            }
        }
        ++M_pos;
        return true;
    }
    // True, consuming it, when the text after white space begins with
    // literal and the literal is not followed by more of the same token.
    bool skip(std::string_view literal);

    // The next token: the longest run of characters other than white space,
    // parentheses and double quotes; empty when there is none.
    std::string_view token();
    // The next word: the longest run of characters other than white space.
    std::string_view word();
    // The text up to the next c or the end, without c; the position is left
    // at c.
    std::string_view until(char c);

    // Reads a double-quoted string in which a backslash escapes a double
    // quote. body is the text between the quotes, escapes still in it.
    // False, reading nothing, when there is no opening or no closing quote.
    bool quoted(std::string_view & body);

    // Reads the next token as a number by parseInteger or parseReal; false,
    // reading nothing, when the token is not one. A real read is always
    // finite: parseReal refuses infinities, NaN and numbers too large.
    template <typename Int>
    bool integer(Int & value)
    {
        const char * start = M_pos;
        if constexpr (std::numeric_limits<Int>::max() >= 999999999L) {
            skipSpaces();
            long read = 0;
            const char * const after = sexp::scanShortUnsigned(M_pos, M_end, read);
            if (after && (after == M_end || !sexp::isTokenChar(*after))) {
                M_pos = after;
                value = static_cast<Int>(read);
                return true;
            }
        }
        if (parseInteger(token(), value)) {
            return true;
        }
        M_pos = start;
        return false;
    }
    bool real(double & value)
    {
        skipSpaces();
        double read = 0.0;
        const char * const after = sexp::scanShortDecimal(M_pos, M_end, read);
        if (after && (after == M_end || !sexp::isTokenChar(*after))) {
            M_pos = after;
            value = read;
            return true;
        }
        return anyReal(value);
    }

    // Reads n numbers as n calls of real() do; false at the first that
    // fails, the scanner then at it and the values before it set. Short
    // decimals separated by blanks, the way the server prints an object's
    // position and motion, are read several at once.
    bool reals(double * values, int n);

private:
    // real() for the forms beyond the short one: the next token by
    // parseReal.
    bool anyReal(double & value);

    const char * M_pos;
    const char * M_end;
};

}  // namespace tulk

#endif
