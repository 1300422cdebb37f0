#include <tulk/util/sexp_scanner.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#if defined(__x86_64__)
#include <immintrin.h>
#endif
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

// The most significant digits a short decimal may have: up to 15 digits make
// an integer that a double holds exactly.
const int SHORT_DIGITS = 15;
// The largest power of ten that a double holds exactly.
const int EXACT_POWERS = 22;
// The most digits a short decimal's exponent may have.
const int EXPONENT_DIGITS = 2;

// SIGNED_POWERS_OF_TEN[negative][k] is 10^k, negated for a negative number:
// dividing or multiplying by it gives the sign without a branch, and -0 for
// "-0".
constexpr double SIGNED_POWERS_OF_TEN[2][EXACT_POWERS + 1] = {
    {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
     1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22},
    {-1e0,  -1e1,  -1e2,  -1e3,  -1e4,  -1e5,  -1e6,  -1e7,  -1e8,  -1e9,  -1e10, -1e11,
     -1e12, -1e13, -1e14, -1e15, -1e16, -1e17, -1e18, -1e19, -1e20, -1e21, -1e22}};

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

// Reads an exponent of at most EXPONENT_DIGITS digits from the start of
// [p, end): 'e' or 'E', an optional sign and the digits. Returns the
// position after it, p itself with exponent 0 when there is none there, and
// null when it is there but has no digit or more digits.
const char * scanShortExponent(const char * p, const char * end, int & exponent)
{
    exponent = 0;
    if (p == end || (*p != 'e' && *p != 'E')) {
        return p;
    }
    ++p;
    const bool negative = p != end && *p == '-';
    p += (p != end && (*p == '-' || *p == '+')) ? 1 : 0;
    std::uint64_t digits = 0;
    const char * const begin = p;
    p = scanDigits(p, end, EXPONENT_DIGITS, digits);
    if (p == begin || p - begin > EXPONENT_DIGITS) {
        return nullptr;
    }
    exponent = negative ? -static_cast<int>(digits) : static_cast<int>(digits);
    return p;
}

}  // namespace

// A number with at most 15 significant digits is its digits as an integer
// times or divided by a power of ten; while that power is one a double holds
// exactly, one multiplication or division gives the correctly rounded value.
const char * scanShortDecimal(const char * p, const char * end, double & value)
{
    const bool negative = p != end && *p == '-';
    p += negative ? 1 : 0;
    std::uint64_t digits = 0;
    const char * const int_begin = p;
    p = scanDigits(p, end, SHORT_DIGITS, digits);
    long count = p - int_begin;
    long fraction = 0;
    if (p != end && *p == '.') {
        const char * const frac_begin = ++p;
        p = scanDigits(p, end, SHORT_DIGITS, digits);
        fraction = p - frac_begin;
        count += fraction;
    }
    if (count == 0 || count > SHORT_DIGITS) {
        return nullptr;
    }
    int exponent = 0;
    p = scanShortExponent(p, end, exponent);
    // The value is digits / 10^scale.
    const long scale = fraction - exponent;
    if (!p || scale < -EXACT_POWERS || scale > EXACT_POWERS) {
        return nullptr;
    }
    const double integer = static_cast<double>(digits);
    value = scale >= 0 ? integer / SIGNED_POWERS_OF_TEN[negative][scale]
                       : integer * SIGNED_POWERS_OF_TEN[negative][-scale];
    return p;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Reading a group of short decimals at once. A digit-by-digit reader waits
// for the end of one number before it starts the next, and mispredicts that
// end, whose place varies from number to number. Here vector comparisons
// classify 64 bytes at a time, the numbers' places come out of bit masks, and
// each number is converted without a branch on its length or its form, so
// that the processor converts several at the same time. The instructions
// used (AVX2 for the comparisons and the conversion, BMI1 and BMI2 for the
// bit masks) are asked of the processor at run time.

// The instruction sets the group reader's functions are compiled for.
#define TULK_GROUP_READER_TARGET __attribute__((target("avx2,bmi,bmi2")))

namespace {

// The bytes classified at once: a group must end within them.
const int GROUP_BYTES = 64;
// A number is converted from the 16 bytes that follow its sign, so the
// reader reads up to GROUP_READ_BYTES from the start of a group.
const int NUMBER_BYTES = 16;
const int GROUP_READ_BYTES = GROUP_BYTES + NUMBER_BYTES;

// Bit i tells whether byte i of bytes is all ones.
TULK_GROUP_READER_TARGET std::uint64_t bitsOf(__m256i bytes)
{
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(bytes));
}

// Bit i of each mask tells the class of byte i of a group.
struct ByteMasks {
    std::uint64_t number = 0;  // digits, points and minus signs
    std::uint64_t blank = 0;   // ' '
    std::uint64_t point = 0;   // '.'
    std::uint64_t minus = 0;   // '-'
};

// The masks of the GROUP_BYTES bytes at p, compared 32 at a time.
TULK_GROUP_READER_TARGET ByteMasks classify(const char * p)
{
    ByteMasks masks;
    for (int i = 0; i < GROUP_BYTES / 32; ++i) {
        const __m256i text = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + 32 * i));
        const __m256i values = _mm256_sub_epi8(text, _mm256_set1_epi8('0'));
        const __m256i digit =
            _mm256_cmpeq_epi8(_mm256_min_epu8(values, _mm256_set1_epi8(9)), values);
        const __m256i point = _mm256_cmpeq_epi8(text, _mm256_set1_epi8('.'));
        const __m256i minus = _mm256_cmpeq_epi8(text, _mm256_set1_epi8('-'));
        const __m256i number = _mm256_or_si256(digit, _mm256_or_si256(point, minus));
        const __m256i blank = _mm256_cmpeq_epi8(text, _mm256_set1_epi8(' '));
        const int shift = 32 * i;
        masks.number |= bitsOf(number) << shift;
        masks.blank |= bitsOf(blank) << shift;
        masks.point |= bitsOf(point) << shift;
        masks.minus |= bitsOf(minus) << shift;
    }
    return masks;
}

// How the group reader converts a number of length bytes without its sign,
// whose point is at byte point (at length when it has none).
struct NumberForm {
    // Picks the digits out of the bytes and lines them up so that the last
    // digit is in lane 15 and the lanes before the first digit read zero.
    signed char shuffle[16];
    // 10^(digits after the point), and its negation for a negative number.
    double divisor[2];
};

// FORMS.of[length][point] for every length the group reader converts.
struct NumberForms {
    alignas(32) NumberForm of[SHORT_DIGITS + 1][SHORT_DIGITS + 1];
};

constexpr NumberForms makeForms()
{
    NumberForms forms = {};
    for (int length = 0; length <= SHORT_DIGITS; ++length) {
        for (int point = 0; point <= length; ++point) {
            NumberForm & form = forms.of[length][point];
            const int count = length - (point < length ? 1 : 0);
            for (int lane = 0; lane < 16; ++lane) {
                // A negative index has its high bit set: the lane reads zero.
                const int digit = lane - (16 - count);
                form.shuffle[lane] =
                    static_cast<signed char>(digit < 0 ? -1 : digit + (digit >= point ? 1 : 0));
            }
            for (int negative = 0; negative < 2; ++negative) {
                form.divisor[negative] = SIGNED_POWERS_OF_TEN[negative][count - point];
            }
        }
    }
    return forms;
}

constexpr NumberForms FORMS = makeForms();

// The value of the 16 decimal digits in the lanes of digits, lane 0 the
// most significant: sums of pairs, of fours and of eights, then the two
// eights as doubles, the first times 10^8 plus the second. Every step is
// exact.
TULK_GROUP_READER_TARGET double valueOfDigits(__m128i digits)
{
    const __m128i pairs = _mm_maddubs_epi16(
        digits, _mm_setr_epi8(10, 1, 10, 1, 10, 1, 10, 1, 10, 1, 10, 1, 10, 1, 10, 1));
    const __m128i fours = _mm_madd_epi16(pairs, _mm_setr_epi16(100, 1, 100, 1, 100, 1, 100, 1));
    const __m128i eights = _mm_madd_epi16(_mm_packs_epi32(fours, fours),
                                          _mm_setr_epi16(10000, 1, 10000, 1, 10000, 1, 10000, 1));
    const __m128d halves = _mm_cvtepi32_pd(eights);
    return _mm_cvtsd_f64(
        _mm_add_sd(_mm_mul_sd(halves, _mm_set_sd(1e8)), _mm_unpackhi_pd(halves, halves)));
}

// Reads up to n short decimals separated by blanks from the text at p, of
// which GROUP_READ_BYTES are readable, each as real() would read it; stops
// before the first number that has another form, runs on into more of its
// token or reaches the last of the GROUP_BYTES, and before anything that is
// not a blank or a number. Returns how many it read and moves p after the
// last.
TULK_GROUP_READER_TARGET int scanGroup(const char *& p, double * values, int n)
{
    const ByteMasks masks = classify(p);
    std::uint64_t starts = masks.number & ~(masks.number << 1);
    std::uint64_t ends = masks.number & ~(masks.number >> 1);
    // Numbers are read up to the first byte that is neither blank nor part
    // of a number, a minus sign inside a number counting as such a byte. A
    // number may end right before that byte only when the byte ends a token;
    // none may reach the last byte, as it may go on past it.
    const std::uint64_t other = ~(masks.number | masks.blank) | (masks.minus & ~starts);
    const int stop = other != 0 ? __builtin_ctzll(other) : GROUP_BYTES;
    const int last_end = stop < GROUP_BYTES && !isTokenChar(p[stop]) ? stop : stop - 1;
    // The bits of the ends of the numbers that end by last_end.
    const std::uint64_t by_last_end =
        last_end > 0 ? ~std::uint64_t{0} >> (GROUP_BYTES - last_end) : 0;
    int read = 0;
    unsigned after = 0;  // the end of the last number read
    for (; read < n && (ends & by_last_end) != 0; ++read) {
        const unsigned start = __builtin_ctzll(starts);
        const unsigned end = __builtin_ctzll(ends) + 1;
        starts &= starts - 1;
        ends &= ends - 1;
        const unsigned negative = static_cast<unsigned>(masks.minus >> start) & 1u;
        const unsigned first = start + negative;
        const unsigned length = end - first;
        // A number of more than SHORT_DIGITS bytes is left to the digit by
        // digit reader, and so is one of none.
        if (length - 1 >= SHORT_DIGITS) {
            break;
        }
        const unsigned points = static_cast<unsigned>(masks.point >> first) & ((1u << length) - 1);
        // Where the point is (at length when there is none), and how many
        // digits there are, without a branch on whether there is a point.
        const unsigned point = __builtin_ctz(points | (1u << length));
        const unsigned count = length - (point < length ? 1u : 0u);
        if (((points & (points - 1)) != 0) | (count == 0)) {
            break;
        }
        const NumberForm & form = FORMS.of[length][point];
        const __m128i text = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + first));
        const __m128i digits =
            _mm_shuffle_epi8(_mm_sub_epi8(text, _mm_set1_epi8('0')),
                             _mm_load_si128(reinterpret_cast<const __m128i *>(form.shuffle)));
        values[read] = valueOfDigits(digits) / form.divisor[negative];
        after = end;
    }
    p += after;
    return read;
}

bool haveVectorDecimals()
{
    static const bool have = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi")
               && __builtin_cpu_supports("bmi2");
    }();
    return have;
}

}  // namespace

// The group reader on the text at p, or, near the end of the text, on a copy
// padded with blanks (a blank after a number ends it as the end of the text
// does).
int scanShortDecimals(const char *& p, const char * end, double * values, int n)
{
    if (!haveVectorDecimals()) {
        return 0;
    }
    if (end - p >= GROUP_READ_BYTES) {
        return scanGroup(p, values, n);
    }
    char padded[GROUP_READ_BYTES];
    std::memset(padded, ' ', sizeof padded);
    std::memcpy(padded, p, static_cast<std::size_t>(end - p));
    const char * after = padded;
    const int read = scanGroup(after, values, n);
    p += after - padded;
    return read;
}
#undef TULK_GROUP_READER_TARGET
#else
int scanShortDecimals(const char *&, const char *, double *, int)
{
    return 0;
}
#endif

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
    const void * found = std::memchr(M_pos, c, static_cast<std::size_t>(M_end - M_pos));
    M_pos = found ? static_cast<const char *>(found) : M_end;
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

bool SexpScanner::reals(double * values, int n)
{
    int read = 0;
    while (read < n) {
        read += sexp::scanShortDecimals(M_pos, M_end, values + read, n - read);
        if (read < n) {
            if (!real(values[read])) {
                return false;
            }
            ++read;
        }
    }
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
