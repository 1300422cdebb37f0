#include <tulk/param/rcss_param_parser.h>

#include <tulk/param/param_map.h>

#include <cctype>
#include <iostream>

namespace tulk {

namespace {

const std::string::size_type MAX_TAG_LENGTH = 31;

bool is_space(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string::size_type skip_spaces(const std::string & str, std::string::size_type pos)
{
    while (pos < str.size() && is_space(str[pos])) {
        ++pos;
    }
    return pos;
}

// Replaces every two-character sequence of a backslash and quote by quote.
std::string unescape(const std::string & str, char quote)
{
    std::string result;
    result.reserve(str.size());
    for (std::string::size_type i = 0; i < str.size(); ++i) {
        if (str[i] == '\\' && i + 1 < str.size() && str[i + 1] == quote) {
            ++i;
        }
        result += str[i];
    }
    return result;
}

bool is_quoted_by(const std::string & str, char quote)
{
    return !str.empty() && str.front() == quote && str.back() == quote;
}

} // namespace

bool isParamName(const std::string & name)
{
    const auto is_lower = [](char c) { return c >= 'a' && c <= 'z'; };
    if (name.empty() || !is_lower(name.front())) {
        return false;
    }
    for (const char c : name) {
        if (!is_lower(c) && !(c >= '0' && c <= '9') && c != '_') {
            return false;
        }
    }
    return true;
}

RCSSParamParser::RCSSParamParser(const char * msg)
{
    if (!init(msg ? msg : "")) {
        M_str_pairs.clear();
    }
}

// Splits "(tag (name value)(name \"text\")...)" into the tag and the pairs.
bool RCSSParamParser::init(const char * msg_text)
{
    const std::string msg(msg_text);
    const char * const error = "***ERROR*** RCSSParamParser. ";

    std::string::size_type pos = skip_spaces(msg, 0);
    if (pos < msg.size() && msg[pos] == '(') {
        pos = skip_spaces(msg, pos + 1);
    } else {
        pos = msg.size();
    }
    const std::string::size_type tag_begin = pos;
    while (pos < msg.size() && !is_space(msg[pos]) && pos - tag_begin < MAX_TAG_LENGTH) {
        ++pos;
    }
    if (pos == tag_begin) {
        std::cerr << error << "Failed to parse parameter type name. " << msg << std::endl;
        return false;
    }
    M_param_name = msg.substr(tag_begin, pos - tag_begin);
    pos = skip_spaces(msg, pos);

    std::string::size_type open = msg.find('(', pos);
    while (open != std::string::npos) {
        const std::string::size_type space = msg.find(' ', open);
        if (space == std::string::npos) {
            std::cerr << error << "Failed to parse parameter name. " << msg << std::endl;
            return false;
        }
        const std::string name = msg.substr(open + 1, space - open - 1);

        const std::string::size_type end = msg.find_first_of(")\"", space);
        if (end == std::string::npos) {
            std::cerr << error << "Failed to parse parameter value for ["
                      << name << "] in " << msg << std::endl;
            return false;
        }

        std::string raw_value;
        if (msg[end] == '"') {
            const std::string::size_type closing = msg.find('"', end + 1);
            if (closing == std::string::npos) {
                std::cerr << error << "Failed to parse string parameter value for ["
                          << name << "] in " << msg << std::endl;
                return false;
            }
            raw_value = msg.substr(end, closing - end + 1);
            pos = closing + 1;
        } else {
            raw_value = msg.substr(space + 1, end - space - 1);
            pos = end;
        }

        M_str_pairs.emplace_back(name, cleanString(raw_value));
        open = msg.find('(', pos);
    }
    return true;
}

// Removes the apostrophes or double quotes around a value and the escapes of
// that quote inside it.
std::string RCSSParamParser::cleanString(std::string value) const
{
    for (char quote : { '\'', '"' }) {
        if (is_quoted_by(value, quote)) {
            if (value.size() < 2) {
                return std::string();
            }
            return unescape(value.substr(1, value.size() - 2), quote);
        }
    }
    return value;
}

bool RCSSParamParser::parse(ParamMap & param_map)
{
    for (const std::pair<std::string, std::string> & str_pair : M_str_pairs) {
        const ParamMap::ParamPtr param = param_map.findLongName(str_pair.first);
        if (!param && isParamName(str_pair.first)) {
            continue;
        }
        if (!param || !param->analyze(str_pair.second)) {
            std::cerr << "***ERROR*** RCSSParamParser. "
                      << "unknown parameter name or invalid value. name=["
                      << str_pair.first << "] value=[" << str_pair.second << "]"
                      << std::endl;
        }
    }
    return !M_str_pairs.empty();
}

} // namespace tulk
