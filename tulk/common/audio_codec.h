// The character codec of the players' say messages.
//
// A say message is a short string over a 74-character alphabet. AudioCodec
// defines that alphabet and the fixed-width encodings of integers, positions,
// velocities, speeds and ratios into it, in both directions: the encoders are
// what a player uses to build a message and the decoders what the coach uses
// to read it back. The codec holds no per-message state; the one instance is
// built on first use and is read-only afterwards.
#ifndef TULK_COMMON_AUDIO_CODEC_H
#define TULK_COMMON_AUDIO_CODEC_H

#include <tulk/geom/vector_2d.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace tulk {

class AudioCodec {
public:
    // Member n is the mask of the n low bits, 2^n - 1.
    enum BitMask : std::uint32_t {
        MASK_1 = 1u,
        MASK_2 = 3u,
        MASK_3 = 7u,
        MASK_4 = 15u,
        MASK_5 = 31u,
        MASK_6 = 63u,
        MASK_7 = 127u,
        MASK_8 = 255u,
        MASK_9 = 511u,
        MASK_10 = 1023u,
        MASK_11 = 2047u,
        MASK_12 = 4095u,
        MASK_13 = 8191u,
        MASK_14 = 16383u,
        MASK_15 = 32767u,
        MASK_16 = 65535u,
        MASK_17 = 131071u,
        MASK_18 = 262143u,
        MASK_19 = 524287u,
        MASK_20 = 1048575u,
        MASK_21 = 2097151u,
        MASK_22 = 4194303u,
        MASK_23 = 8388607u,
        MASK_24 = 16777215u,
        MASK_25 = 33554431u,
        MASK_26 = 67108863u,
        MASK_27 = 134217727u,
        MASK_28 = 268435455u,
        MASK_29 = 536870911u,
        MASK_30 = 1073741823u,
        MASK_31 = 2147483647u,
        MASK_32 = 4294967295u,
    };

    static const std::string CHAR_SET;
    static const int CHAR_SIZE;
    static constexpr double ERROR_VALUE = std::numeric_limits<double>::max();
    static constexpr double X_NORM_FACTOR = 57.5;
    static constexpr double Y_NORM_FACTOR = 39.0;
    static constexpr double SPEED_NORM_FACTOR = 3.0;
    static constexpr double COORD_STEP_L2 = 0.1;
    static constexpr double SPEED_STEP_L1 = 0.1;

    static const AudioCodec & i();

    const std::map<char, int> & charToIntMap() const { return M_char_to_int_map; }

    // Base-74 integers, most significant digit first. The encoder appends
    // exactly len digits or, on failure, nothing.
    bool encodeInt64ToStr(const long long & ival, int len, std::string & to) const;
    bool decodeStrToInt64(const std::string & from, long long * to) const;

    bool encodePosToStr3(const Vector2D & pos, std::string & to) const;
    bool decodeStr3ToPos(const std::string & from, Vector2D * pos) const;

    bool encodeUnumPosToStr4(int unum, const Vector2D & pos, std::string & to) const;
    bool decodeStr4ToUnumPos(const std::string & from, int * unum, Vector2D * pos) const;

    bool encodePosVelToStr5(const Vector2D & pos, const Vector2D & vel, std::string & to) const;
    bool decodeStr5ToPosVel(const std::string & from, Vector2D * pos, Vector2D * vel) const;

    // Two characters, least significant first.
    std::string encodeCoordToStr2(const double & xy, const double & norm_factor) const;
    double decodeStr2ToCoord(char ch1, char ch2, const double & norm_factor) const;

    std::string encodePosToStr4(const Vector2D & pos) const;
    Vector2D decodeStr4ToPos(const std::string & msg) const;

    char encodeSpeedToChar(const double & val) const;
    double decodeCharToSpeed(char ch) const;

    char encodePercentageToChar(const double & value) const;
    double decodeCharToPercentage(char ch) const;

    static char unum2hex(int unum);
    static int hex2unum(char hex);

private:
    AudioCodec();
    AudioCodec(const AudioCodec &) = delete;
    AudioCodec & operator=(const AudioCodec &) = delete;

    // The index of ch in the character set, or -1.
    int charIndex(char ch) const;

    int posToBit18(const Vector2D & pos) const;
    void bit18ToPos(const int & val, Vector2D * pos) const;
    int posToBit19(const Vector2D & pos) const;
    void bit19ToPos(const int & val, Vector2D * pos) const;
    int posVelToBit31(const Vector2D & pos, const Vector2D & vel) const;
    void bit31ToPosVel(const int & val, Vector2D * pos, Vector2D * vel) const;

    std::map<char, int> M_char_to_int_map;
    std::vector<char> M_int_to_char_map;
};

}  // namespace tulk

#endif
