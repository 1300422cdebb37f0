/*
 * Converts between host values and record integers in two steps: one scales and rounds a real, or
 * takes an integer as it is, and the other places the bytes. The byte step uses shifts and memcpy,
 * so it needs no test of the host's byte order. Reading runs the steps backwards, with the sign
 * restored before a real is divided by its scale. putField and getField only forward to the
 * conversion that fits their argument types.
 */
#include <tulk/rcg/util.h>

#include <cmath>
#include <cstring>

namespace tulk {
namespace rcg {

namespace {

// The record integer whose memory holds the value's bytes, most significant
// first.
Int32 toNetwork32(std::uint32_t value)
{
    const unsigned char bytes[4] = {
        static_cast<unsigned char>(value >> 24),
        static_cast<unsigned char>(value >> 16),
        static_cast<unsigned char>(value >> 8),
        static_cast<unsigned char>(value),
    };
    Int32 result;
    std::memcpy(&result, bytes, sizeof(result));
    return result;
}

std::uint32_t fromNetwork32(const Int32 & value)
{
    unsigned char bytes[4];
    std::memcpy(bytes, &value, sizeof(bytes));
    // Each byte is widened to unsigned before the shift; as an int, a first byte of 0x80 or more
    // would be shifted into the sign bit.
    return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16)
           | (std::uint32_t(bytes[2]) << 8) | std::uint32_t(bytes[3]);
}

Int16 toNetwork16(std::uint16_t value)
{
    const unsigned char bytes[2] = {
        static_cast<unsigned char>(value >> 8),
        static_cast<unsigned char>(value),
    };
    Int16 result;
    std::memcpy(&result, bytes, sizeof(result));
    return result;
}

std::uint16_t fromNetwork16(const Int16 & value)
{
    unsigned char bytes[2];
    std::memcpy(bytes, &value, sizeof(bytes));
    return static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
}

// Two's complement reading of the low bits, without relying on how the
// compiler narrows out-of-range values.
std::int32_t toSigned32(std::uint32_t value)
{
    // For 0xFFFFFFFF the complement is 0, giving -1; for 0x80000000 it is 2147483647, giving
    // -2147483648 without overflow on the way.
    return value < 0x80000000u ? static_cast<std::int32_t>(value)
                               : -static_cast<std::int32_t>(~value) - 1;
}

std::int16_t toSigned16(std::uint16_t value)
{
    // 0xFFFE is 65534, and 65534 - 65536 gives -2.
    return static_cast<std::int16_t>(value < 0x8000u ? int(value) : int(value) - 0x10000);
}

}  // namespace

Int32 hdtonl(const double & val)
{
    // 14.02 scales to 918814.72 and rounds to 918815, stored as bytes 00 0E 05 1F.
    return toNetwork32(static_cast<std::uint32_t>(std::lrint(val * SHOWINFO_SCALE2)));
}

Int32 hftonl(const float & val)
{
    return toNetwork32(static_cast<std::uint32_t>(std::lrint(val * SHOWINFO_SCALE2F)));
}

double nltohd(const Int32 & val)
{
    return toSigned32(fromNetwork32(val)) / double(SHOWINFO_SCALE2);
}

float nltohf(const Int32 & val)
{
    return toSigned32(fromNetwork32(val)) / SHOWINFO_SCALE2F;
}

Int16 hdtons(const double & val)
{
    // The range is -2048 to 2047.9375: 3000 scales to 48000, which reads back as -17536 / 16 =
    // -1096.
    return toNetwork16(static_cast<std::uint16_t>(std::lrint(val * SHOWINFO_SCALE)));
}

Int16 hftons(const float & val)
{
    return toNetwork16(static_cast<std::uint16_t>(std::lrint(val * SHOWINFO_SCALEF)));
}

double nstohd(const Int16 & val)
{
    return toSigned16(fromNetwork16(val)) / double(SHOWINFO_SCALE);
}

float nstohf(const Int16 & val)
{
    return toSigned16(fromNetwork16(val)) / SHOWINFO_SCALEF;
}

Int16 hitons(const int val)
{
    // 70000 keeps only its low 16 bits and reads back as 4464.
    return toNetwork16(static_cast<std::uint16_t>(val));
}

int nstohi(const Int16 & val)
{
    return toSigned16(fromNetwork16(val));
}

Int16 hbtons(const bool val)
{
    return toNetwork16(val ? 1 : 0);
}

bool nstohb(const Int16 & val)
{
    return fromNetwork16(val) != 0;
}

Int32 hitonl(const int val)
{
    return toNetwork32(static_cast<std::uint32_t>(val));
}

int nltohi(const Int32 & val)
{
    return toSigned32(fromNetwork32(val));
}

void putField(Int32 & field, const double & value)
{
    field = hdtonl(value);
}

void putField(Int16 & field, int value)
{
    field = hitons(value);
}

void putField(Int16 & field, bool value)
{
    field = hbtons(value);
}

void putField(Int32 & field, int value)
{
    field = hitonl(value);
}

void getField(const Int32 & field, double & value)
{
    value = nltohd(field);
}

void getField(const Int16 & field, int & value)
{
    value = nstohi(field);
}

void getField(const Int16 & field, bool & value)
{
    value = nstohb(field);
}

void getField(const Int32 & field, int & value)
{
    value = nltohi(field);
}

Int32 nstonl(const Int16 & val)
{
    // Exact, since the finer scale holds each sixteenth: raw 24 (1.5) becomes 98304.
    return hdtonl(nstohd(val));
}

Int16 nltons(const Int32 & val)
{
    // Rounds to sixteenths, so 14.02 becomes raw 224, which is 14.0.
    return hdtons(nltohd(val));
}

}  // namespace rcg
}  // namespace tulk
