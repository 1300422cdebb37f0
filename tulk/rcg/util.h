// Byte-order and fixed-point conversions for the game-log records.
//
// "Network" values are the integers exactly as they lie in a record: their
// bytes in memory are big-endian whatever the host's own byte order, so a
// record can be written to or read from a file as it is. Reals are kept as
// fixed-point numbers: value x 65536 in a 32-bit field, value x 16 in a
// 16-bit field, rounded to the nearest integer (ties to even).
#ifndef TULK_RCG_UTIL_H
#define TULK_RCG_UTIL_H

#include <tulk/rcg/types.h>

namespace tulk {
namespace rcg {

// Reals to and from 32-bit fixed point.
Int32 hdtonl(const double & val);
Int32 hftonl(const float & val);
double nltohd(const Int32 & val);
float nltohf(const Int32 & val);

// Reals to and from 16-bit fixed point. Only the low 16 bits of the scaled
// value are kept, so a value whose scaled form does not fit is not restored.
Int16 hdtons(const double & val);
Int16 hftons(const float & val);
double nstohd(const Int16 & val);
float nstohf(const Int16 & val);

// Plain integers and booleans in 16-bit fields (low 16 bits, sign-extended
// when read back; a boolean is true unless its field is 0).
Int16 hitons(const int val);
int nstohi(const Int16 & val);
Int16 hbtons(const bool val);
bool nstohb(const Int16 & val);

// A plain integer in a 32-bit field.
Int32 hitonl(const int val);
int nltohi(const Int32 & val);

// A parameter value stored in or read from a record field, the conversion
// chosen by the field's width and the value's type: reals in 32-bit fixed
// point, integers and booleans in 16-bit fields, integers in 32-bit fields.
void putField(Int32 & field, const double & value);
void putField(Int16 & field, int value);
void putField(Int16 & field, bool value);
void putField(Int32 & field, int value);
void getField(const Int32 & field, double & value);
void getField(const Int16 & field, int & value);
void getField(const Int16 & field, bool & value);
void getField(const Int32 & field, int & value);

// A fixed-point real moved between the two field widths.
Int32 nstonl(const Int16 & val);
Int16 nltons(const Int32 & val);

}  // namespace rcg
}  // namespace tulk

#endif
