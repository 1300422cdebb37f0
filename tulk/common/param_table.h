// What the parameter sets (ServerParam, PlayerParam) share: each set
// describes every parameter once, as one row of an X-macro list, and the
// macros and functions here turn the rows into the members with their
// defaults, the accessors, the keys of the named message form, the reading of
// the positional form and the conversions to and from the game-log record.
//
// A set's list has three sections, by the forms a parameter takes part in:
//   <SET>_POSITIONAL(X)  X(type, member, default, accessor, key, field)
//       read by the positional message form, in row order; stored in the
//       record field and read back from it;
//   <SET>_RECORDED(X)    X(type, member, default, accessor, key, field, check)
//       stored in the record field; read back when check accepts the value;
//   <SET>_NAMED(X)       X(type, member, default, accessor, key)
//       known to the named message form only.
// The key is the name in the named form: a string literal, OnOff{"name"} for
// an on/off switch, or nullptr for a value that no message names (such as
// one derived from the others).
#ifndef TULK_COMMON_PARAM_TABLE_H
#define TULK_COMMON_PARAM_TABLE_H

#include <tulk/rcg/util.h>

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <type_traits>

namespace tulk {

class ParamMap;

// How an accessor hands out a parameter: reals and texts by const
// reference, integers and flags by value.
template <typename T>
using ParamGet =
    typename std::conditional<std::is_same<T, double>::value || std::is_same<T, std::string>::value,
                              const T &, T>::type;

// The key of an on/off switch: set by naming it, printed as on or off.
struct OnOff {
    const char * name;
};

// Registers field in map under key with an empty short name and
// description; a null key registers nothing.
// T is double, int, bool or std::string.
template <typename T>
void bindKey(ParamMap & map, const char * key, T * field);
void bindKey(ParamMap & map, OnOff key, bool * field);
template <typename T>
void bindKey(ParamMap &, std::nullptr_t, T *)
{
}

// Reads the positional form of a parameter message (the form before
// protocol version 8): a tag word, then the values that read_fields takes
// from the stream in its order. True when every value was read and the
// closing parenthesis follows the last. A null msg reads nothing.
bool readPositionalMessage(const char * msg,
                           const std::function<bool(std::istream &)> & read_fields);

// Reads one parameter message: the named form, applied to map, from
// protocol version 8 on; the positional form before.
bool readParamMessage(const char * msg, const double & version, ParamMap & map,
                      const std::function<bool(std::istream &)> & read_fields);

// The named message form of map's current values: "(<caption> " then
// "(<key> <value>)" for every key in alphabetical order, texts in double
// quotes, then ")".
std::string namedForm(const ParamMap & map);

// Checks of a value read back from a record.
template <typename T>
bool always(const T &)
{
    return true;
}
template <typename T>
bool never(const T &)
{
    return false;
}
// Below 1000 in magnitude.
bool isSmall(const double & value);
// Above 0 and small.
bool isPositive(const double & value);
// At least 0 and small.
bool isNonNegative(const double & value);

// Reads field into value when accept takes what it holds; otherwise value
// keeps what it had.
template <typename Field, typename T>
void takeField(const Field & field, T & value, bool (*accept)(const T &))
{
    T read;
    rcg::getField(field, read);
    if (accept(read)) {
        value = read;
    }
}

}  // namespace tulk

// Row expansions. The accessor and the member of one row:
#define TULK_PARAM_GETTER(type, member, def, get, ...) \
    ParamGet<type> get() const \
    { \
        return M_##member; \
    }
#define TULK_PARAM_MEMBER(type, member, def, get, ...) type M_##member = def;

// Inside a member function of the set: binds the row's key in M_param_map.
#define TULK_PARAM_BIND(type, member, def, get, ...) \
    bindKey(*M_param_map, TULK_PARAM_FIRST(__VA_ARGS__), &M_##member);

// Inside a member function reading the stream is: "&& <read the field>",
// so that "true SECTION(TULK_PARAM_READ)" reads the section's fields in
// order and stops at the first that cannot be read.
#define TULK_PARAM_READ(type, member, ...) &&readPositionalField(is, M_##member)

// Inside convertTo (record to) and convertFrom (record from).
#define TULK_PARAM_PUT(type, member, def, get, key, ...) \
    rcg::putField(to.TULK_PARAM_FIRST(__VA_ARGS__), M_##member);
#define TULK_PARAM_GET(type, member, def, get, key, field) rcg::getField(from.field, M_##member);
#define TULK_PARAM_TAKE(type, member, def, get, key, field, check) \
    takeField(from.field, M_##member, check);

// The first of one or more macro arguments.
#define TULK_PARAM_FIRST(...) TULK_PARAM_FIRST_(__VA_ARGS__, unused)
#define TULK_PARAM_FIRST_(first, ...) first

#endif
