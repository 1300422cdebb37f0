/*
 * Turns game values into characters by scaling them to integers and writing those in base 74. The
 * packed codes of three, four and five characters clamp and round each field, join the fields at
 * fixed bit positions and go through encodeInt64ToStr(); their decoders undo these steps in
 * reverse. Coordinate pairs, speeds and ratios skip the packing and index the character table
 * directly. The packed codes put the high digit first and the coordinate pairs the low one, so the
 * two kinds of four-character string are not interchangeable.
 */
#include <tulk/common/audio_codec.h>

#include <tulk/common/server_param.h>
#include <tulk/types.h>
#include <tulk/util/error_line.h>

#include <climits>
#include <cmath>
#include <exception>
#include <iostream>

namespace tulk {

namespace {

// Kept as a literal so that the table can be built even before the string
// constant of this file has been initialised.
const char CHARACTERS[] =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ ().+-*/?<>_";

// Each scale maps a coordinate range onto the largest value of its bit field, 511 for nine bits
// and 1023 for ten, and each step maps back. One step of x is about 0.20 in the 18-bit form and
// 0.10 in the 19-bit form; one step of y is about 0.13 in both.
const double X18_SCALE = 511.0 / 104.0;
const double X18_STEP = 104.0 / 511.0;
const double Y_SCALE = 511.0 / 68.0;
const double Y_STEP = 68.0 / 511.0;
const double X19_SCALE = 1023.0 / 105.0;
const double X19_STEP = 105.0 / 1023.0;

// Rounds to the nearest integer, halves to even.
long nearest(double v)
{
    return std::lrint(v);
}

// Starts a diagnostic line with this file's name and the line number.
}  // namespace

const std::string AudioCodec::CHAR_SET = CHARACTERS;
// The size is a compile-time constant, so it is ready before any dynamic initialisation runs. The
// subtracted one is the literal's terminating null.
const int AudioCodec::CHAR_SIZE = static_cast<int>(sizeof(CHARACTERS) - 1);

static_assert(sizeof(CHARACTERS) - 1 == 74, "the say alphabet has 74 characters");

const AudioCodec & AudioCodec::i()
{
    static const AudioCodec s_instance;
    return s_instance;
}

AudioCodec::AudioCodec()
{
    for (int i = 0; i < CHAR_SIZE; ++i) {
        M_char_to_int_map.insert(std::make_pair(CHARACTERS[i], i));
        M_int_to_char_map.push_back(CHARACTERS[i]);
    }
}

int AudioCodec::charIndex(char ch) const
{
    std::map<char, int>::const_iterator it = M_char_to_int_map.find(ch);
    return it == M_char_to_int_map.end() ? -1 : it->second;
}

// Splits the value into len digits and pads with '0' on the left. For 100 and len 3 the digits
// come out as 26, 1, 0 and are written in reverse as "01q".
bool AudioCodec::encodeInt64ToStr(const long long & ival, int len, std::string & to) const
{
    std::vector<long long> digits;  // least significant first
    long long v = ival;
    for (int n = 0; n < len - 1; ++n) {
        digits.push_back(v % CHAR_SIZE);
        v /= CHAR_SIZE;
    }
    // After len - 1 divisions the remainder is the top digit and must itself be below 74. With len
    // 2 the largest value that fits is 5475, which is 73 * 74 + 73.
    if (v >= CHAR_SIZE) {
        errorLine(__FILE__, __LINE__) << " ***ERROR*** AudioCodec::encodeInt64ToStr."
                                      << " Illegal value. " << '\n';
        return false;
    }
    digits.push_back(v);

    // Built aside so that a failure leaves the caller's string untouched.
    std::string encoded;
    // A negative value gives at least one negative digit, which the cast turns into a huge index.
    // at() then throws, and this is how negative input is refused.
    try {
        for (std::size_t n = digits.size(); n > 0; --n) {
            encoded += M_int_to_char_map.at(static_cast<std::size_t>(digits[n - 1]));
        }
    } catch (const std::exception & e) {
        errorLine(__FILE__, __LINE__) << " ***ERROR*** AudioCodec::encodeInt64ToStr."
                                      << " Exception caught: " << e.what() << '\n';
        return false;
    }
    to += encoded;
    return true;
}

bool AudioCodec::decodeStrToInt64(const std::string & from, long long * to) const
{
    if (from.empty()) {
        return false;
    }
    long long value = 0;
    for (char ch : from) {
        const int index = charIndex(ch);
        // A string too long for 64 bits is as unreadable as a bad character.
        if (index < 0 || value > (LLONG_MAX - index) / CHAR_SIZE) {
            errorLine(__FILE__, __LINE__)
                << " ***ERROR*** AudioCodec::decodeStrToInt64."
                << " Unexpected communication message. [" << from << "]" << '\n';
            return false;
        }
        // The test above is the overflow check solved for value, so it can run before the
        // multiplication. "01q" goes through 0 and 1 to 1 * 74 + 26 = 100.
        value = value * CHAR_SIZE + index;
    }
    // A null target is allowed and makes the call a mere validity check.
    if (to) {
        *to = value;
    }
    return true;
}

// Positions outside the ranges are moved to the nearest edge. x takes the high nine bits and y the
// low nine: (52, -34) gives 511 and 0, packed as 261632. The largest result, 262143, is below 74^3
// = 405224, so three characters are enough.
int AudioCodec::posToBit18(const Vector2D & pos) const
{
    const long ix = nearest((min_max(-52.0, pos.x, 52.0) + 52.0) * X18_SCALE);
    const long iy = nearest((min_max(-34.0, pos.y, 34.0) + 34.0) * Y_SCALE);
    return static_cast<int>(ix * 512 + iy);
}

void AudioCodec::bit18ToPos(const int & val, Vector2D * pos) const
{
    pos->x = ((val >> 9) & MASK_9) * X18_STEP - 52.0;
    pos->y = (val & MASK_9) * Y_STEP - 34.0;
}

// Differs from posToBit18() in x, which covers 52.5 to each side and takes ten bits. bit19ToPos()
// must keep the same ranges and the nine-bit shift.
int AudioCodec::posToBit19(const Vector2D & pos) const
{
    const long ix = nearest((min_max(-52.5, pos.x, 52.5) + 52.5) * X19_SCALE);
    const long iy = nearest((min_max(-34.0, pos.y, 34.0) + 34.0) * Y_SCALE);
    return static_cast<int>(ix * 512 + iy);
}

void AudioCodec::bit19ToPos(const int & val, Vector2D * pos) const
{
    pos->x = ((val >> 9) & MASK_10) * X19_STEP - 52.5;
    pos->y = (val & MASK_9) * Y_STEP - 34.0;
}

// The position takes bits 12 to 30, the x velocity bits 6 to 11 and the y velocity bits 0 to 5.
// The 63 steps leave no code for exactly zero: with a maximum of 3.0, a velocity of 0 scales to
// 31.5, rounds to 32 and decodes as about 0.048.
int AudioCodec::posVelToBit31(const Vector2D & pos, const Vector2D & vel) const
{
    const double m = ServerParam::i().ballSpeedMax();
    const double scale = 63.0 / (2.0 * m);
    // A maximum speed of zero or not a number, which the server's parameter
    // message may carry, gives no step at all; the steps are kept to their
    // six bits so that the packing cannot overflow.
    const long ivx = min_max(0L, nearest((min_max(-m, vel.x, m) + m) * scale), 63L);
    const long ivy = min_max(0L, nearest((min_max(-m, vel.y, m) + m) * scale), 63L);
    return static_cast<int>((posToBit19(pos) * 64L + ivx) * 64L + ivy);
}

void AudioCodec::bit31ToPosVel(const int & val, Vector2D * pos, Vector2D * vel) const
{
    // The step depends on the current ball speed maximum, so a message decodes correctly only if
    // its sender packed it with the same maximum.
    const double m = ServerParam::i().ballSpeedMax();
    const double step = 2.0 * m / 63.0;
    bit19ToPos(val >> 12, pos);
    vel->x = ((val >> 6) & MASK_6) * step - m;
    vel->y = (val & MASK_6) * step - m;
}

bool AudioCodec::encodePosToStr3(const Vector2D & pos, std::string & to) const
{
    return encodeInt64ToStr(posToBit18(pos), 3, to);
}

bool AudioCodec::decodeStr3ToPos(const std::string & from, Vector2D * pos) const
{
    long long value = 0;
    if (from.length() != 3 || !decodeStrToInt64(from, &value)) {
        return false;
    }
    if (pos) {
        bit18ToPos(static_cast<int>(value), pos);
    }
    return true;
}

bool AudioCodec::encodeUnumPosToStr4(int unum, const Vector2D & pos, std::string & to) const
{
    if (unum < 1 || 11 < unum) {
        return false;
    }
    // The number fills the low four bits, below the position. Position code 100 with player 7
    // gives 1607; the decoder gets 7 from 1607 & 15 and 100 from 1607 >> 4.
    return encodeInt64ToStr(posToBit19(pos) * 16LL + unum, 4, to);
}

bool AudioCodec::decodeStr4ToUnumPos(const std::string & from, int * unum, Vector2D * pos) const
{
    long long value = 0;
    if (from.length() != 4 || !decodeStrToInt64(from, &value)) {
        return false;
    }
    if (unum) {
        *unum = static_cast<int>(value & MASK_4);
    }
    if (pos) {
        bit19ToPos(static_cast<int>(value >> 4), pos);
    }
    return true;
}

bool AudioCodec::encodePosVelToStr5(const Vector2D & pos, const Vector2D & vel,
                                    std::string & to) const
{
    return encodeInt64ToStr(posVelToBit31(pos, vel), 5, to);
}

bool AudioCodec::decodeStr5ToPosVel(const std::string & from, Vector2D * pos, Vector2D * vel) const
{
    long long value = 0;
    // Both targets are required here, unlike in the shorter decoders, where a null one is skipped.
    if (!pos || !vel || from.length() != 5 || !decodeStrToInt64(from, &value)) {
        return false;
    }
    // Five characters can hold more than 31 bits; no encoder writes such a
    // value, and it would not fit the packing.
    if (value > MASK_31) {
        return false;
    }
    bit31ToPosVel(static_cast<int>(value), pos, vel);
    return true;
}

// Shifts the range to start at zero and counts steps of 0.1. With a factor of 57.5, a coordinate
// of 0 becomes 575 = 7 * 74 + 57, written low digit first as "V7".
std::string AudioCodec::encodeCoordToStr2(const double & xy, const double & norm_factor) const
{
    const long i = nearest((min_max(-norm_factor, xy, norm_factor) + norm_factor) / COORD_STEP_L2);
    // With the two factors of this class the index stays at or below 1150. The limit of 5475
    // matters for larger factors passed by a caller.
    if (i < 0 || i / CHAR_SIZE >= CHAR_SIZE) {
        errorLine(__FILE__, __LINE__)
            << " ***ERROR*** AudioCodec::encodeCoordToStr2."
            << " range over. value = " << xy << " norm_factor = " << norm_factor << '\n';
        return std::string();
    }
    std::string result;
    result += M_int_to_char_map[i % CHAR_SIZE];
    result += M_int_to_char_map[i / CHAR_SIZE];
    return result;
}

double AudioCodec::decodeStr2ToCoord(char ch1, char ch2, const double & norm_factor) const
{
    const int low = charIndex(ch1);
    const int high = charIndex(ch2);
    if (low < 0 || high < 0) {
        errorLine(__FILE__, __LINE__)
            << " ***ERROR*** AudioCodec::decodeStr2ToCoord()."
            << " Unsupported character [" << (low < 0 ? ch1 : ch2) << "]" << '\n';
        return ERROR_VALUE;
    }
    return (CHAR_SIZE * high + low) * COORD_STEP_L2 - norm_factor;
}

std::string AudioCodec::encodePosToStr4(const Vector2D & pos) const
{
    const std::string result =
        encodeCoordToStr2(pos.x, X_NORM_FACTOR) + encodeCoordToStr2(pos.y, Y_NORM_FACTOR);
    // A failed half is an empty string and a good one has two characters, so the length alone
    // shows whether both succeeded.
    if (result.length() != 4) {
        std::cerr << "AudioCodec::encodePosToStr4(). "
                  << "Failed to encode "
                  << "(" << pos.x << ", " << pos.y << ")" << '\n';
        return std::string();
    }
    return result;
}

Vector2D AudioCodec::decodeStr4ToPos(const std::string & msg) const
{
    // Only the first four characters are read, so a longer message is accepted and its tail
    // ignored.
    if (msg.length() < 4) {
        std::cerr << "AudioCodec::decodeStr4ToPos(). "
                  << "message length is too short " << msg << '\n';
        return Vector2D::INVALIDATED;
    }
    const double x = decodeStr2ToCoord(msg[0], msg[1], X_NORM_FACTOR);
    // Exact comparison works because the error value is returned unchanged and lies far above any
    // coordinate two digits can express.
    if (x == ERROR_VALUE) {
        std::cerr << "AudioCodec::decodeStr4ToPos(). "
                  << "Unexpected x value " << msg << '\n';
        return Vector2D::INVALIDATED;
    }
    const double y = decodeStr2ToCoord(msg[2], msg[3], Y_NORM_FACTOR);
    if (y == ERROR_VALUE) {
        std::cerr << "AudioCodec::decodeStr4ToPos(). "
                  << "Unexpected y value " << msg << '\n';
        return Vector2D::INVALIDATED;
    }
    return Vector2D(x, y);
}

char AudioCodec::encodeSpeedToChar(const double & val) const
{
    const double bound = SPEED_NORM_FACTOR;
    // Clamping to 3.0 either way keeps the index between 0 and 60, inside the table, so no range
    // check follows. A speed of 1.2 gives 42, the character 'G'.
    const long i = nearest((min_max(-bound, val, bound) + bound) / SPEED_STEP_L1);
    return M_int_to_char_map[i];
}

double AudioCodec::decodeCharToSpeed(char ch) const
{
    const int index = charIndex(ch);
    if (index < 0) {
        errorLine(__FILE__, __LINE__) << " ***ERROR*** AudioCodec::decodeSpeedL1."
                                      << " Unsupported character [" << ch << "]" << '\n';
        return ERROR_VALUE;
    }
    return index * SPEED_STEP_L1 - SPEED_NORM_FACTOR;
}

char AudioCodec::encodePercentageToChar(const double & value) const
{
    // The small margin admits ratios that rounding has pushed just past 0 or 1; they still round
    // to index 0 or 73.
    if (value < -1.0e-6 || 1.000001 < value) {
        errorLine(__FILE__, __LINE__) << " ***ERROR*** illegal value range = " << value << '\n';
        return '\0';
    }
    const long i = nearest(value * (CHAR_SIZE - 1));
    // Not-a-number passes the range test, as both comparisons are false for it, so the index is
    // tested too before the lookup.
    if (i < 0 || CHAR_SIZE <= i) {
        errorLine(__FILE__, __LINE__)
            << " ***ERROR*** generated illegal index = " << i << " <- " << value << '\n';
        return '\0';
    }
    return M_int_to_char_map[i];
}

double AudioCodec::decodeCharToPercentage(char ch) const
{
    const int index = charIndex(ch);
    if (index < 0) {
        errorLine(__FILE__, __LINE__) << " ***ERROR*** AudioCodec::decodeCharToPercentage."
                                      << " Unsupported character [" << ch << "]" << '\n';
        return ERROR_VALUE;
    }
    // Dividing by 73 makes both ends exact. In between, the nearest step is returned: 0.5 is
    // encoded as 36 and comes back as about 0.493.
    return index / static_cast<double>(CHAR_SIZE - 1);
}

char AudioCodec::unum2hex(int unum)
{
    if (1 <= unum && unum <= 9) {
        return static_cast<char>('0' + unum);
    }
    if (unum == 10) {
        return 'A';
    }
    if (unum == 11) {
        return 'B';
    }
    return '\0';
}

// Inverse of unum2hex(). Only upper-case 'A' and 'B' are accepted; '0', lower-case letters and the
// '\0' of a failed encoding give -1.
int AudioCodec::hex2unum(char hex)
{
    if ('1' <= hex && hex <= '9') {
        return hex - '0';
    }
    if (hex == 'A') {
        return 10;
    }
    if (hex == 'B') {
        return 11;
    }
    return -1;
}

}  // namespace tulk
