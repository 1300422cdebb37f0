#include <tulk/util/sexp_scanner.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#if defined(__x86_64__)
#include <immintrin.h>
#endif
#include <locale>
#include <optional>
#include <sstream>

namespace tulk {

namespace {

std::size_t skipDigits(std::string_view text, std::size_t pos)
{
    while (pos < text.size() && sexp::isDigit(text[pos])) {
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
// each number of the common form (no exponent, at most 15 bytes after the
// sign) is converted without a branch on its length or its form, so that the
// processor converts several at the same time; the rare ones with an
// exponent take a slower way of their own. Numbers that need no check are
// converted two at a time, one in each half of a 256-bit register. The
// instructions used (AVX2 for the comparisons and the conversion, FMA for
// its last step, BMI1, BMI2 and POPCNT for the bit masks) are asked of the
// processor once, at start-up.

// The instruction sets the group reader's functions are compiled for, and
// the same for the small functions that must be inlined into it.
#define TULK_GROUP_READER_TARGET __attribute__((target("avx2,fma,bmi,bmi2,popcnt")))
#define TULK_GROUP_READER_INLINE TULK_GROUP_READER_TARGET inline __attribute__((always_inline))

namespace {

// The bytes classified at once: a group must end within them.
const int GROUP_BYTES = 64;
// A number is converted from the 16 bytes that follow its sign, so the
// reader reads up to GROUP_READ_BYTES from the start of a group.
const int NUMBER_BYTES = 16;
const int GROUP_READ_BYTES = GROUP_BYTES + NUMBER_BYTES;

// Whether the processor has the instructions of the group reader. Until
// start-up has set it, and on processors without them, it reads false and
// numbers are read one by one.
const bool HAVE_GROUP_READER = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")
           && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2")
           && __builtin_cpu_supports("popcnt");
}();

// How the group reader converts a number of length bytes without its sign,
// whose point is at byte point (at length when it has none).
struct NumberForm {
    // Picks the digits out of the bytes and lines them up so that the last
    // digit is in lane 15 and the lanes before the first digit read zero.
    signed char shuffle[16];
    // 10^(digits after the point), and its negation for a negative number.
    double divisor[2];
};

// The places of a point in the numbers the group reader converts, 0 to
// SHORT_DIGITS, one more than their lengths.
const int FORM_ROW = SHORT_DIGITS + 1;

// The forms of every length the group reader converts, 1 to SHORT_DIGITS:
// of[(length - 1) * FORM_ROW + point].
struct NumberForms {
    alignas(32) NumberForm of[SHORT_DIGITS * FORM_ROW];
};

constexpr NumberForms makeForms()
{
    NumberForms forms = {};
    for (int length = 1; length <= SHORT_DIGITS; ++length) {
        for (int point = 0; point <= length; ++point) {
            NumberForm & form = forms.of[(length - 1) * FORM_ROW + point];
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

// The constants of the group reader. Its functions take them from memory
// through constants(): built in registers instead, as compilers do with
// constants they can see, each would cost three instructions a call.
struct GroupConstants {
    struct alignas(32) Repeated {
        char of[32];
    };
    // 32 bytes of lanes that alternate a weight and 1.
    template <typename Lane>
    struct alignas(32) Weights {
        Lane of[32 / sizeof(Lane)];
    };
    Repeated zero, nine, point, minus, plus, blank, e;
    // The weights of the sums of pairs, fours and eights of digits.
    Weights<signed char> tens;
    Weights<std::int16_t> hundreds;
    Weights<std::int16_t> ten_thousands;
    // Picks lanes 0, 4, 1 and 5 of eight 32-bit lanes.
    alignas(32) std::int32_t interleave[8];
    NumberForms forms;
};

constexpr GroupConstants::Repeated repeated(char c)
{
    GroupConstants::Repeated r = {};
    for (char & byte : r.of) {
        byte = c;
    }
    return r;
}

template <typename Lane>
constexpr GroupConstants::Weights<Lane> weights(Lane weight)
{
    GroupConstants::Weights<Lane> w = {};
    for (std::size_t i = 0; i < sizeof w.of / sizeof w.of[0]; ++i) {
        w.of[i] = i % 2 == 0 ? weight : Lane{1};
    }
    return w;
}

constexpr GroupConstants GROUP_CONSTANTS = {
    repeated('0'),
    repeated(9),
    repeated('.'),
    repeated('-'),
    repeated('+'),
    repeated(' '),
    repeated('e'),
    weights<signed char>(10),
    weights<std::int16_t>(100),
    weights<std::int16_t>(10000),
    {0, 4, 1, 5, 2, 6, 3, 7},
    makeForms(),
};

// GROUP_CONSTANTS, hidden from the compiler's constant folding.
inline const GroupConstants * constants()
{
    const GroupConstants * c = &GROUP_CONSTANTS;
    asm("" : "+r"(c));
    return c;
}

TULK_GROUP_READER_INLINE __m256i load32(const void * p)
{
    return _mm256_load_si256(static_cast<const __m256i *>(p));
}

TULK_GROUP_READER_INLINE __m128i load16(const void * p)
{
    return _mm_load_si128(static_cast<const __m128i *>(p));
}

TULK_GROUP_READER_INLINE __m128i loadu16(const void * p)
{
    return _mm_loadu_si128(static_cast<const __m128i *>(p));
}

// Bit i tells whether byte i of bytes is all ones.
TULK_GROUP_READER_INLINE std::uint64_t bitsOf(__m256i bytes)
{
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(bytes));
}

// Bit i of each mask tells the class of byte i of a group.
struct ByteMasks {
    std::uint64_t number;  // digits, points, signs and exponent letters
    std::uint64_t spaced;  // the bytes of numbers and blanks (' ')
    std::uint64_t point;   // '.'
    std::uint64_t minus;   // '-'
    std::uint64_t odd;     // 'e', 'E' and '+', found only in rare numbers
};

// The masks of the 32 bytes at p.
TULK_GROUP_READER_INLINE ByteMasks classify32(const char * p, const GroupConstants & c)
{
    const __m256i text = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
    const __m256i values = _mm256_sub_epi8(text, load32(c.zero.of));
    const __m256i digit = _mm256_cmpeq_epi8(_mm256_min_epu8(values, load32(c.nine.of)), values);
    const __m256i point = _mm256_cmpeq_epi8(text, load32(c.point.of));
    const __m256i minus = _mm256_cmpeq_epi8(text, load32(c.minus.of));
    // 'E' | ' ' is 'e', and no other byte gives 'e' so.
    const __m256i odd = _mm256_or_si256(
        _mm256_cmpeq_epi8(_mm256_or_si256(text, load32(c.blank.of)), load32(c.e.of)),
        _mm256_cmpeq_epi8(text, load32(c.plus.of)));
    const __m256i number =
        _mm256_or_si256(_mm256_or_si256(digit, odd), _mm256_or_si256(point, minus));
    const __m256i spaced = _mm256_or_si256(number, _mm256_cmpeq_epi8(text, load32(c.blank.of)));
    return {bitsOf(number), bitsOf(spaced), bitsOf(point), bitsOf(minus), bitsOf(odd)};
}

// The masks of the GROUP_BYTES bytes at p.
TULK_GROUP_READER_INLINE ByteMasks classify(const char * p, const GroupConstants & c)
{
    const ByteMasks low = classify32(p, c);
    const ByteMasks high = classify32(p + 32, c);
    return {low.number | high.number << 32, low.spaced | high.spaced << 32,
            low.point | high.point << 32, low.minus | high.minus << 32, low.odd | high.odd << 32};
}

// The digits of the number at text of the given form, as valueOfDigits
// takes them.
TULK_GROUP_READER_INLINE __m128i digitsOf(const char * text, const signed char * shuffle,
                                          const GroupConstants & c)
{
    return _mm_shuffle_epi8(_mm_sub_epi8(loadu16(text), load16(c.zero.of)), load16(shuffle));
}

// The value of the 16 decimal digits in the lanes of digits, lane 0 the
// most significant: sums of pairs, of fours and of eights, then the two
// eights as doubles, the first times 10^8 plus the second. Every step is
// exact: the first eight is below 10^7, as there are at most 15 digits.
TULK_GROUP_READER_INLINE double valueOfDigits(__m128i digits, const GroupConstants & c)
{
    const __m128i pairs = _mm_maddubs_epi16(digits, load16(c.tens.of));
    const __m128i fours = _mm_madd_epi16(pairs, load16(c.hundreds.of));
    const __m128i eights =
        _mm_madd_epi16(_mm_packs_epi32(fours, fours), load16(c.ten_thousands.of));
    const __m128d halves = _mm_cvtepi32_pd(eights);
    return _mm_cvtsd_f64(_mm_fmadd_sd(halves, _mm_set_sd(1e8), _mm_unpackhi_pd(halves, halves)));
}

// valueOfDigits of the digits in each 128-bit lane of digits, the low
// lane's value first, by the same steps on both lanes at once: the values
// are the same to the bit. interleave is GroupConstants::interleave.
TULK_GROUP_READER_INLINE __m128d valuesOfDigits(__m256i digits, __m256i interleave,
                                                const GroupConstants & c)
{
    const __m256i pairs = _mm256_maddubs_epi16(digits, load32(c.tens.of));
    const __m256i fours = _mm256_madd_epi16(pairs, load32(c.hundreds.of));
    const __m256i eights =
        _mm256_madd_epi16(_mm256_packs_epi32(fours, fours), load32(c.ten_thousands.of));
    // The lanes hold the eights of the first number twice, then those of
    // the second twice: the first eights of both, then the second ones.
    const __m256d halves =
        _mm256_cvtepi32_pd(_mm256_castsi256_si128(_mm256_permutevar8x32_epi32(eights, interleave)));
    return _mm_fmadd_pd(_mm256_castpd256_pd128(halves), _mm_set1_pd(1e8),
                        _mm256_extractf128_pd(halves, 1));
}

// The form of a number whose last byte is byte last, 0 to SHORT_DIGITS - 1,
// and whose point is at byte point (after its last when it has none).
TULK_GROUP_READER_INLINE const NumberForm & formOf(std::size_t last, std::size_t point,
                                                   const GroupConstants & c)
{
    return c.forms.of[last * FORM_ROW + point];
}

// Reads the length bytes at text, digits with at most one point, whose
// place is the lowest bit of points when it is below length, as an integer
// without the point, and returns their form; null when length is not 1 to
// SHORT_DIGITS. The caller has made sure that the bytes are digits and a
// point only, with a digit among them.
TULK_GROUP_READER_INLINE const NumberForm * readDigits(const char * text, std::size_t length,
                                                       std::uint64_t points,
                                                       const GroupConstants & c, double & integer)
{
    if (length - 1 >= SHORT_DIGITS) {
        return nullptr;
    }
    // Where the point is, at length when there is none.
    const NumberForm & form =
        formOf(length - 1, __builtin_ctzll(points | std::uint64_t{1} << length), c);
    integer = valueOfDigits(digitsOf(text, form.shuffle, c), c);
    return &form;
}

// Where the numbers of a group are and what they are made of. The numbers
// are taken in order: firsts and ends lose their lowest bit as each is read.
struct GroupNumbers {
    ByteMasks masks;
    // The first byte of each number after its minus sign.
    std::uint64_t firsts;
    // The last byte of each number that the group may read.
    std::uint64_t ends;
    // The first bytes of the negative numbers.
    std::uint64_t negative_firsts;
    // The points, and the byte after each number: from a number's first
    // byte on, the first is its point or, when it has none, its end.
    std::uint64_t points_or_ends;
    std::uint64_t digits;  // the digits of the numbers
    // The bytes of the numbers but their digits, their first point when it
    // is beside a digit and their leading minus sign.
    std::uint64_t odd;
    // The ends of the numbers before the first one that has an odd byte, is
    // longer than SHORT_DIGITS bytes after its sign or is a lone minus sign:
    // those can be converted without a check.
    std::uint64_t plain_ends;
};

// Finds the numbers of the group at p, of which GROUP_READ_BYTES are
// readable.
TULK_GROUP_READER_INLINE GroupNumbers findNumbers(const char * p, const GroupConstants & c)
{
    GroupNumbers numbers;
    const ByteMasks & masks = numbers.masks = classify(p, c);
    // The first byte of each number after its minus sign: adding the sign's
    // bit to itself carries it on to the next byte.
    const std::uint64_t starts = masks.number & ~(masks.number << 1);
    const std::uint64_t signs = starts & masks.minus;
    numbers.firsts = starts + signs;
    numbers.negative_firsts = signs << 1;
    const std::uint64_t lasts = masks.number & ~(masks.number >> 1);
    numbers.points_or_ends = masks.point | lasts << 1;
    // Numbers are read up to the first byte that is neither blank nor part
    // of a number, or up to the last byte, as a number there may go on past
    // it. A number may end right before that byte only when the byte ends a
    // token.
    const std::uint64_t stops = ~masks.spaced | (std::uint64_t{1} << (GROUP_BYTES - 1));
    const unsigned stop = __builtin_ctzll(stops);
    const unsigned glued = isTokenChar(p[stop]) ? 1u : 0u;
    numbers.ends = lasts & (((stops ^ (stops - 1)) >> 1) >> glued);
    numbers.digits = masks.number & ~(masks.point | masks.minus | masks.odd);
    // Adding a number's points to its bits clears its first point and sets
    // the others.
    numbers.odd = masks.odd | (masks.minus & (masks.number << 1))
                  | (masks.point & ~(numbers.digits << 1) & ~(numbers.digits >> 1))
                  | ((masks.number + masks.point) & masks.point);
    // A number is too long where the SHORT_DIGITS + 1 bytes up to its last
    // are all of it but its sign.
    static_assert(SHORT_DIGITS + 1 == 16, "the run below is 16 bytes long");
    std::uint64_t long_lasts = masks.number & ~signs;
    long_lasts &= long_lasts << 1;
    long_lasts &= long_lasts << 2;
    long_lasts &= long_lasts << 4;
    long_lasts &= long_lasts << 8;
    const std::uint64_t checked = numbers.odd | long_lasts | (signs & lasts);
    numbers.plain_ends = numbers.ends & ((checked & (0 - checked)) - 1);
    return numbers;
}

// Forgets the number that was read first of those left in numbers.
TULK_GROUP_READER_INLINE void dropFirst(GroupNumbers & numbers)
{
    numbers.firsts &= numbers.firsts - 1;
    numbers.ends &= numbers.ends - 1;
}

// How to convert a number of the common form.
struct PlainNumber {
    const char * text;            // its first byte after its sign
    const signed char * shuffle;  // its form's shuffle
    const double * divisor;       // its form's divisor for its sign
};

// The next number of the group at p, one of plain_ends, and forgets it.
TULK_GROUP_READER_INLINE PlainNumber nextPlain(const char * p, GroupNumbers & numbers,
                                               const GroupConstants & c)
{
    const std::size_t first = __builtin_ctzll(numbers.firsts);
    const std::size_t negative = (numbers.negative_firsts >> first) & 1;
    const NumberForm & form = formOf(__builtin_ctzll(numbers.ends) - first,
                                     __builtin_ctzll(numbers.points_or_ends >> first), c);
    dropFirst(numbers);
    return {p + first, form.shuffle, &form.divisor[negative]};
}

// Converts the plain numbers a and b into out[0] and out[1], as
// scanShortDecimal would: the digits of both in the two lanes of one
// register, and one division of both integers by their divisors.
// interleave is GroupConstants::interleave, kept in a register.
TULK_GROUP_READER_INLINE void convertPair(const PlainNumber & a, const PlainNumber & b,
                                          __m256i interleave, const GroupConstants & c,
                                          double * out)
{
    const __m256i bytes =
        _mm256_inserti128_si256(_mm256_castsi128_si256(loadu16(a.text)), loadu16(b.text), 1);
    const __m256i shuffles =
        _mm256_inserti128_si256(_mm256_castsi128_si256(load16(a.shuffle)), load16(b.shuffle), 1);
    const __m256i digits = _mm256_shuffle_epi8(_mm256_sub_epi8(bytes, load32(c.zero.of)), shuffles);
    const __m128d divisors = _mm_loadh_pd(_mm_load_sd(a.divisor), b.divisor);
    _mm_storeu_pd(out, _mm_div_pd(valuesOfDigits(digits, interleave, c), divisors));
}

// Converts the number in bytes [first, end) of the group at p, after its
// minus sign when negative is 1, which has no odd byte, as scanShortDecimal
// would; false, leaving value alone, when it has more than SHORT_DIGITS
// bytes.
TULK_GROUP_READER_INLINE bool convertCommon(const char * p, std::size_t first, std::size_t end,
                                            std::size_t negative, const GroupNumbers & numbers,
                                            const GroupConstants & c, double & value)
{
    double integer = 0.0;
    const NumberForm * const form =
        readDigits(p + first, end - first, numbers.masks.point >> first, c, integer);
    if (!form) {
        return false;
    }
    value = integer / form->divisor[negative];
    return true;
}

// The short decimal [begin, end) whose digits are scaled by more than
// 10^22 as parseReal reads it, by the general conversion; nothing when that
// fails. Out of line, as it is rare, and returning its value rather than
// writing it, so that the group reader's loop keeps its registers.
__attribute__((noinline)) std::optional<double> convertFar(const char * begin, const char * end)
{
    double read = 0.0;
    const std::from_chars_result result = std::from_chars(begin, end, read);
    if (result.ec != std::errc() || result.ptr != end) {
        return std::nullopt;
    }
    return read;
}

// Converts the number in bytes [first, end) of the group at p, after its
// minus sign when negative is 1, which has an odd byte, as scanShortDecimal
// would when it is a number of the common form followed by an exponent;
// false, leaving value alone, otherwise.
TULK_GROUP_READER_TARGET inline bool convertRare(const char * p, std::size_t first, std::size_t end,
                                                 std::size_t negative, const GroupNumbers & numbers,
                                                 const GroupConstants & c, double & value)
{
    // The digits run up to the first odd byte, the exponent's letter.
    const std::size_t letter = first + __builtin_ctzll(numbers.odd >> first);
    double integer = 0.0;
    if ((p[letter] | 0x20) != 'e'
        || !readDigits(p + first, letter - first, numbers.masks.point >> first, c, integer)) {
        return false;
    }
    std::size_t exponent_begin = letter + 1;
    const bool negative_exponent = p[exponent_begin] == '-';
    exponent_begin += (negative_exponent || p[exponent_begin] == '+') ? 1 : 0;
    const std::size_t exponent_digits = end - exponent_begin;
    const std::uint64_t all = (std::uint64_t{1} << exponent_digits) - 1;
    if (exponent_digits - 1 >= EXPONENT_DIGITS
        || ((numbers.digits >> exponent_begin) & all) != all) {
        return false;
    }
    int exponent = p[exponent_begin] - '0';
    if (exponent_digits == 2) {
        exponent = exponent * 10 + (p[exponent_begin + 1] - '0');
    }
    // The value is integer / 10^scale.
    const std::size_t length = letter - first;
    const std::uint64_t points =
        (numbers.masks.point >> first) & ((std::uint64_t{1} << length) - 1);
    const long fraction = points != 0 ? static_cast<long>(length - 1) - __builtin_ctzll(points) : 0;
    const long scale = fraction + (negative_exponent ? exponent : -exponent);
    if (scale < -EXACT_POWERS || scale > EXACT_POWERS) {
        const std::optional<double> far = convertFar(p + first - negative, p + end);
        value = far.value_or(value);
        return far.has_value();
    }
    value = scale >= 0 ? integer / SIGNED_POWERS_OF_TEN[negative][scale]
                       : integer * SIGNED_POWERS_OF_TEN[negative][-scale];
    return true;
}

// Converts the next number of the group at p into value, with every check,
// and forgets it; false, leaving it and value alone, when real() would not
// read it whole. rare_lasts are the last bytes of the numbers with an odd
// byte.
TULK_GROUP_READER_TARGET inline bool convertNext(const char * p, GroupNumbers & numbers,
                                                 std::uint64_t rare_lasts, const GroupConstants & c,
                                                 double & value)
{
    const std::size_t first = __builtin_ctzll(numbers.firsts);
    const std::size_t last = __builtin_ctzll(numbers.ends);
    const std::size_t negative = (numbers.negative_firsts >> first) & 1;
    const bool common = ((rare_lasts >> last) & 1) == 0;
    if (!(common ? convertCommon(p, first, last + 1, negative, numbers, c, value)
                 : convertRare(p, first, last + 1, negative, numbers, c, value))) {
        return false;
    }
    dropFirst(numbers);
    return true;
}

// The place after the numbers of the group at text that were read, whose
// ends are read_ends.
TULK_GROUP_READER_INLINE const char * after(const char * text, std::uint64_t read_ends)
{
    return text + (read_ends != 0 ? GROUP_BYTES - __builtin_clzll(read_ends) : 0);
}

// scanGroup from its number done on, one by one with every check: reads
// numbers of the group at p into values[done] on, up to values[n - 1],
// returns how many values it holds then and moves p after the last number
// read. Out of line, as most groups need none of it, and finding the
// numbers again, so that scanGroup keeps fewer masks.
__attribute__((noinline)) TULK_GROUP_READER_TARGET int readChecked(const char *& p, int done,
                                                                   double * values, int n)
{
    const GroupConstants & c = *constants();
    const char * const text = p;
    GroupNumbers numbers = findNumbers(text, c);
    const std::uint64_t all_ends = numbers.ends;
    for (int i = 0; i < done; ++i) {
        dropFirst(numbers);
    }
    // Adding a number's odd bytes to its bits carries into the bit right
    // after its last byte.
    const std::uint64_t rare_lasts =
        ((numbers.masks.number + numbers.odd) & ~numbers.masks.number) >> 1;
    double * out = values + done;
    double * const out_end = values + std::min(n, __builtin_popcountll(all_ends));
    while (out < out_end && convertNext(text, numbers, rare_lasts, c, *out)) {
        ++out;
    }
    p = after(text, all_ends & ~numbers.ends);
    return static_cast<int>(out - values);
}

// Reads up to n short decimals separated by blanks from the text at p, of
// which GROUP_READ_BYTES are readable, each as real() would read it; stops
// before the first number that is not of the common form, with or without
// an exponent, that runs on into more of its token or reaches the last of
// the GROUP_BYTES, and before anything that is not a blank or a number.
// Returns how many it read and moves p after the last.
TULK_GROUP_READER_TARGET int scanGroup(const char *& p, double * values, int n)
{
    const GroupConstants & c = *constants();
    // The group's start in a local of its own: the values stored could
    // otherwise be p, for all the compiler knows.
    const char * const text = p;
    GroupNumbers numbers = findNumbers(text, c);
    const std::uint64_t all_ends = numbers.ends;
    // The plain numbers two at a time, then the rest one at a time.
    const int plain = std::min(n, __builtin_popcountll(numbers.plain_ends));
    const int pairs = plain > 0 ? plain / 2 : 0;
    const __m256i interleave = load32(c.interleave);
    for (double * out = values; out != values + 2 * pairs; out += 2) {
        const PlainNumber a = nextPlain(text, numbers, c);
        convertPair(a, nextPlain(text, numbers, c), interleave, c, out);
    }
    if (2 * pairs < n) {
        return readChecked(p, 2 * pairs, values, n);
    }
    p = after(text, all_ends & ~numbers.ends);
    return 2 * pairs;
}

// The group reader on a copy of the text [p, end), which is shorter than
// GROUP_READ_BYTES, padded with blanks: a blank after a number ends it as
// the end of the text does.
__attribute__((noinline)) int scanPadded(const char *& p, const char * end, double * values, int n)
{
    char padded[GROUP_READ_BYTES];
    std::memset(padded, ' ', sizeof padded);
    std::memcpy(padded, p, static_cast<std::size_t>(end - p));
    const char * after = padded;
    const int read = scanGroup(after, values, n);
    p += after - padded;
    return read;
}

}  // namespace

int scanShortDecimals(const char *& p, const char * end, double * values, int n)
{
    if (!HAVE_GROUP_READER) {
        return 0;
    }
    return end - p >= GROUP_READ_BYTES ? scanGroup(p, values, n) : scanPadded(p, end, values, n);
}
#undef TULK_GROUP_READER_TARGET
#undef TULK_GROUP_READER_INLINE
#else
int scanShortDecimals(const char *&, const char *, double *, int)
{
    return 0;
}
#endif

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

namespace {

// SexpScanner::reals from a number that the group reader left: that one
// by real(), those after it together again, and so on. Kept out of reals()
// so that the common case, one group, costs it no more than a call.
__attribute__((noinline)) bool readRest(SexpScanner & scanner, double * values, int n)
{
    for (int read = 0; read < n;) {
        if (!scanner.real(values[read])) {
            return false;
        }
        ++read;
        if (read < n) {
            const std::string_view rest = scanner.rest();
            const char * p = rest.data();
            read += sexp::scanShortDecimals(p, p + rest.size(), values + read, n - read);
            scanner.moveTo(p);
        }
    }
    return true;
}

}  // namespace

bool SexpScanner::reals(double * values, int n)
{
    const int read = sexp::scanShortDecimals(M_pos, M_end, values, n);
    return read >= n || readRest(*this, values + read, n - read);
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
