// Reads the server's named parameter messages, such as
// "(server_param (goal_width 14.02)(coach_msg_file \"a b\")...)": the message
// is split once into name-value texts, which are then applied to a ParamMap
// so that each value is converted by the option it names. A damaged message
// is reported and yields no pairs. A well-formed name the map does not hold
// is a parameter of a newer server and is skipped quietly; a pair without a
// value, a malformed name and a rejected value are reported one by one and
// skipped.
#ifndef TULK_PARAM_RCSS_PARAM_PARSER_H
#define TULK_PARAM_RCSS_PARAM_PARSER_H

#include <tulk/param/cmd_line_parser.h>

#include <istream>
#include <string>
#include <utility>
#include <vector>

namespace tulk {

class SexpScanner;

class RCSSParamParser : public ParamParser {
public:
    explicit RCSSParamParser(const char * msg);

    // True when the message held at least one name-value pair.
    bool parse(ParamMap & param_map) override;

    // True when the message holds a pair of that name.
    bool has(const std::string & name) const;

private:
    bool init(const char * msg);
    bool readPair(SexpScanner & scanner, const char * msg);
    std::string cleanString(std::string value) const;

    std::string M_param_name;
    std::vector<std::pair<std::string, std::string>> M_str_pairs;
};

// True when name has the shape of a parameter name in a server message: a
// lower-case letter, then lower-case letters, digits and underscores.
bool isParamName(const std::string & name);

// Reads one value of a parameter message's positional form (the form
// servers before protocol 8 send, values in a fixed order without names).
// A failed extraction leaves the field as it was, where the stream would
// otherwise store 0 in it.
template <typename T>
bool readPositionalField(std::istream & is, T & field)
{
    T value;
    if (!(is >> value)) {
        return false;
    }
    field = value;
    return true;
}

}  // namespace tulk

#endif
