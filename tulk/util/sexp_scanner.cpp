#include <tulk/util/sexp_scanner.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <locale>
#include <sstream>

namespace tulk {

namespace {

bool isDigit(char c)
{
    return '0' <= c && c <= '9';
}

std::size_t skipDigits(std::string_view text, std::size_t pos)
{
    while (pos < text.size() && isDigit(text[pos])) {
        ++pos;
    }
    return pos;
}

std::size_t skipSign(std::string_view text, std::size_t pos)
{
    return (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ? pos + 1 : pos;
}

// Whether text is a sign, digits with at least one digit before or after an
// optional point, and an optional exponent with at least one digit.
bool isRealText(std::string_view text)
{
    std::size_t pos = skipSign(text, 0);
    const std::size_t int_end = skipDigits(text, pos);
    std::size_t mantissa_digits = int_end - pos;
    pos = int_end;
    if (pos < text.size() && text[pos] == '.') {
        const std::size_t frac_end = skipDigits(text, pos + 1);
        mantissa_digits += frac_end - pos - 1;
        pos = frac_end;
    }
    if (mantissa_digits == 0) {
        return false;
    }
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        const std::size_t exp_begin = skipSign(text, pos + 1);
        pos = skipDigits(text, exp_begin);
        if (pos == exp_begin) {
            return false;
        }
    }
    return pos == text.size();
}

// A number beyond the range of a double, read as the stream reads it: one
// too small becomes zero or the nearest tiny value, one too large fails.
bool readOutOfRange(std::string_view text, double & value)
{
    std::istringstream is{std::string(text)};
    is.imbue(std::locale::classic());
    double read = 0.0;
    if (!(is >> read) || std::isinf(read)) {
        return false;
    }
    value = read;
    return true;
}

}  // namespace

namespace sexp {

namespace {

const double POWERS_OF_TEN[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Reads digits one by one from p up to end, at most limit + 1 of them, into
// digits; returns the position after them.
const char * scanDigits(const char * p, const char * end, int limit, std::uint64_t & digits)
{
    for (const char * const stop = p + std::min<std::ptrdiff_t>(end - p, limit + 1);
         p != stop && isDigit(*p); ++p) {
        digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    return p;
}

}  // namespace

// A number with at most 15 significant digits and no exponent is its digits
// as an integer divided by a power of ten, both exact doubles, so one
// division gives the correctly rounded value.
const char * scanShortDecimal(const char * p, const char * end, double & value)
{
    const int MAX_DIGITS = 15;
    const bool negative = p != end && *p == '-';
    p += negative ? 1 : 0;
    std::uint64_t digits = 0;
    const char * const int_begin = p;
    p = scanDigits(p, end, MAX_DIGITS, digits);
    long count = p - int_begin;
    long fraction = 0;
    if (p != end && *p == '.') {
        const char * const frac_begin = ++p;
        p = scanDigits(p, end, MAX_DIGITS, digits);
        fraction = p - frac_begin;
        count += fraction;
    }
    if (count == 0 || count > MAX_DIGITS) {
        return nullptr;
    }
    const double magnitude = static_cast<double>(digits) / POWERS_OF_TEN[fraction];
    value = negative ? -magnitude : magnitude;
    return p;
}

const char * scanShortUnsigned(const char * p, const char * end, long & value)
{
    const int MAX_DIGITS = 9;
    std::uint64_t digits = 0;
    const char * const after = scanDigits(p, end, MAX_DIGITS, digits);
    if (after == p || after - p > MAX_DIGITS) {
        return nullptr;
    }
    value = static_cast<long>(digits);
    return after;
}

}  // namespace sexp

bool parseReal(std::string_view text, double & value)
{
    const char * const end = text.data() + text.size();
    double read = 0.0;
    if (sexp::scanShortDecimal(text.data(), end, read) == end) {
        value = read;
        return true;
    }
    if (!isRealText(text)) {
        return false;
    }
    if (text[0] == '+') {
        text.remove_prefix(1);
    }
    const char * last = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), last, read);
    if (result.ec == std::errc::result_out_of_range) {
        return readOutOfRange(text, value);
    }
    if (result.ec != std::errc() || result.ptr != last) {
        return false;
    }
    value = read;
    return true;
}

void appendUnescaped(std::string_view body, char quote, std::string & out)
{
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] == '\\' && i + 1 < body.size() && body[i + 1] == quote) {
            ++i;
        }
        out += body[i];
    }
}

SexpScanner::SexpScanner(const char * begin, const char * end) : M_pos(begin), M_end(end)
{
}

SexpScanner::SexpScanner(const char * text)
    : M_pos(text ? text : ""), M_end(M_pos + std::strlen(M_pos))
{
}

std::string_view SexpScanner::rest() const
{
    return std::string_view(M_pos, static_cast<std::size_t>(M_end - M_pos));
}

bool SexpScanner::skip(std::string_view literal)
{
    skipSpaces();
    const std::string_view text = rest();
    if (text.size() < literal.size()) {
        return false;
    }
    // The literals are a few characters long: a plain loop beats memcmp.
    for (std::size_t i = 0; i < literal.size(); ++i) {
        if (text[i] != literal[i]) {
            return false;
        }
    }
    if (!literal.empty() && sexp::isTokenChar(literal.back()) && text.size() > literal.size()
        && sexp::isTokenChar(text[literal.size()])) {
        return false;
    }
    M_pos += literal.size();
    return true;
}

std::string_view SexpScanner::token()
{
    skipSpaces();
    const char * start = M_pos;
    while (M_pos != M_end && sexp::isTokenChar(*M_pos)) {
        ++M_pos;
    }
    return std::string_view(start, static_cast<std::size_t>(M_pos - start));
}

std::string_view SexpScanner::word()
{
    skipSpaces();
    const char * start = M_pos;
    while (M_pos != M_end && !sexp::isSpace(*M_pos)) {
        ++M_pos;
    }
    return std::string_view(start, static_cast<std::size_t>(M_pos - start));
}

std::string_view SexpScanner::until(char c)
{
    const char * start = M_pos;
    skipTo(c);
    return std::string_view(start, static_cast<std::size_t>(M_pos - start));
}

bool SexpScanner::quoted(std::string_view & body)
{
    const char * start = M_pos;
    if (!skip('"')) {
        M_pos = start;
        return false;
    }
    const char * open = M_pos;
    while (M_pos != M_end && *M_pos != '"') {
        if (*M_pos == '\\' && M_end - M_pos > 1 && M_pos[1] == '"') {
            ++M_pos;
        }
        ++M_pos;
    }
    if (M_pos == M_end) {
        M_pos = start;
        return false;
    }
    body = std::string_view(open, static_cast<std::size_t>(M_pos - open));
    ++M_pos;
    return true;
}

bool SexpScanner::anyReal(double & value)
{
    const char * start = M_pos;
    if (parseReal(token(), value)) {
        return true;
    }
    M_pos = start;
    return false;
}

}  // namespace tulk
