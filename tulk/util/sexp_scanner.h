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
#include <string>
#include <string_view>
#include <system_error>

namespace tulk {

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
    std::string_view rest() const;

    // Moves to p, which must lie between the current position and the end.
    void moveTo(const char * p) { M_pos = p; }

    void skipSpaces();
    // Moves to the next c, or to the end when there is none.
    void skipTo(char c);

    // True, consuming it, when the next character after white space is c.
    bool skip(char c);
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
    // reading nothing, when the token is not one.
    template <typename Int>
    bool integer(Int & value)
    {
        const char * start = M_pos;
        if (parseInteger(token(), value)) {
            return true;
        }
        M_pos = start;
        return false;
    }
    bool real(double & value);

private:
    const char * M_pos;
    const char * M_end;
};

}  // namespace tulk

#endif
