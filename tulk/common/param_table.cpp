/*
 * Moves parameter values between messages and the members they are bound to. A set binds its keys
 * with bindKey; readParamMessage then fills the members through the map or, for older protocols,
 * through the caller's read_fields, and namedForm prints them. The checks at the end filter values
 * taken from a record.
 */
#include <tulk/common/param_table.h>

#include <tulk/param/param_map.h>
#include <tulk/param/rcss_param_parser.h>

#include <cmath>
#include <sstream>

namespace tulk {

template <typename T>
void bindKey(ParamMap & map, const char * key, T * field)
{
    map.add()(key, "", field, "");
}

// The template's body is visible only here, so other sources link against these four; a parameter
// of another type needs its own line.
template void bindKey(ParamMap & map, const char * key, double * field);
template void bindKey(ParamMap & map, const char * key, int * field);
template void bindKey(ParamMap & map, const char * key, bool * field);
template void bindKey(ParamMap & map, const char * key, std::string * field);

void bindKey(ParamMap & map, OnOff key, bool * field)
{
    map.add()(key.name, "", BoolSwitch(field), "");
}

bool readPositionalMessage(const char * msg,
                           const std::function<bool(std::istream &)> & read_fields)
{
    std::istringstream is(msg ? msg : "");
    std::string tag;
    // A number that runs to the end of the text sets eofbit, so good() refuses a message cut off
    // right after its last value.
    return (is >> tag) && read_fields(is) && is.good();
}

bool readParamMessage(const char * msg, const double & version, ParamMap & map,
                      const std::function<bool(std::istream &)> & read_fields)
{
    if (version >= 8.0) {
        RCSSParamParser parser(msg);
        return parser.parse(map);
    }
    return readPositionalMessage(msg, read_fields);
}

std::string namedForm(const ParamMap & map)
{
    std::ostringstream os;
    os << '(' << map.optionName() << ' ';
    for (const auto & entry : map.longNameMap()) {
        const char * quote = entry.second->isString() ? "\"" : "";
        os << '(' << entry.first << ' ' << quote;
        entry.second->printValue(os);
        os << quote << ')';
    }
    os << ')';
    return os.str();
}

bool isSmall(const double & value)
{
    // NaN fails this comparison too and is refused.
    return std::fabs(value) < 1000.0;
}

bool isPositive(const double & value)
{
    return value > 0.0 && isSmall(value);
}

bool isNonNegative(const double & value)
{
    return value >= 0.0 && isSmall(value);
}

}  // namespace tulk
