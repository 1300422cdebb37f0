#include <tulk/param/rcss_param_parser.h>

#include <tulk/param/param_map.h>
#include <tulk/util/excerpt.h>
#include <tulk/util/sexp_scanner.h>

#include <cstring>
#include <iostream>

namespace tulk {

namespace {

const std::string::size_type MAX_TAG_LENGTH = 31;
const char * const ERROR_HEAD = "***ERROR*** RCSSParamParser. ";

bool is_quoted_by(const std::string & str, char quote)
{
    return !str.empty() && str.front() == quote && str.back() == quote;
}

// The position of the first of the characters of set in text from from on,
// npos when there is none. text ends at the message's terminating zero, so
// strcspn, which looks at each character once, can search it (where
// find_first_of searches the set once per character of text).
std::string_view::size_type findAny(std::string_view text, std::string_view::size_type from,
                                    const char * set)
{
    const std::string_view::size_type found = from + std::strcspn(text.data() + from, set);
    return found < text.size() ? found : std::string_view::npos;
}

void report_missing_value(const std::string & name, const char * msg)
{
    std::cerr << ERROR_HEAD << "Failed to parse parameter value for [" << name << "] in "
              << Excerpt(msg) << std::endl;
}

}  // namespace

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
bool RCSSParamParser::init(const char * msg)
{
    SexpScanner scanner(msg);
    std::string_view tag;
    if (scanner.skip('(')) {
        tag = scanner.word().substr(0, MAX_TAG_LENGTH);
    }
    if (tag.empty()) {
        std::cerr << ERROR_HEAD << "Failed to parse parameter type name. " << Excerpt(msg)
                  << std::endl;
        return false;
    }
    M_param_name = std::string(tag);
    scanner.moveTo(tag.data() + tag.size());

    scanner.skipTo('(');
    while (!scanner.atEnd()) {
        if (!readPair(scanner, msg)) {
            return false;
        }
        scanner.skipTo('(');
    }
    return true;
}

// Reads the pair whose opening parenthesis is at the scanner's position and
// leaves the scanner after its value. A pair without a value is reported and
// skipped; false after damage that ends the message's pairs.
bool RCSSParamParser::readPair(SexpScanner & scanner, const char * msg)
{
    scanner.skip('(');
    const std::string_view rest = scanner.rest();
    const std::string_view::size_type name_end = findAny(rest, 0, " ()");
    if (name_end == std::string_view::npos) {
        std::cerr << ERROR_HEAD << "Failed to parse parameter name. " << Excerpt(msg) << std::endl;
        return false;
    }
    const std::string name(rest.substr(0, name_end));
    if (rest[name_end] != ' ') {
        report_missing_value(name, msg);
        scanner.moveTo(rest.data() + name_end);
        return true;
    }

    const std::string_view::size_type end = findAny(rest, name_end, ")\"");
    if (end == std::string_view::npos) {
        report_missing_value(name, msg);
        return false;
    }
    if (rest[end] == ')') {
        scanner.moveTo(rest.data() + end);
        M_str_pairs.emplace_back(
            name, cleanString(std::string(rest.substr(name_end + 1, end - name_end - 1))));
        return true;
    }

    scanner.moveTo(rest.data() + end);
    std::string_view body;
    if (!scanner.quoted(body)) {
        std::cerr << ERROR_HEAD << "Failed to parse string parameter value for [" << name << "] in "
                  << Excerpt(msg) << std::endl;
        return false;
    }
    std::string value;
    appendUnescaped(body, '"', value);
    M_str_pairs.emplace_back(name, value);
    return true;
}

// Removes the apostrophes or double quotes around a value and the escapes of
// that quote inside it.
std::string RCSSParamParser::cleanString(std::string value) const
{
    for (char quote : {'\'', '"'}) {
        if (is_quoted_by(value, quote)) {
            std::string result;
            if (value.size() >= 2) {
                appendUnescaped(std::string_view(value).substr(1, value.size() - 2), quote, result);
            }
            return result;
        }
    }
    return value;
}

bool RCSSParamParser::has(const std::string & name) const
{
    for (const std::pair<std::string, std::string> & str_pair : M_str_pairs) {
        if (str_pair.first == name) {
            return true;
        }
    }
    return false;
}

bool RCSSParamParser::parse(ParamMap & param_map)
{
    for (const std::pair<std::string, std::string> & str_pair : M_str_pairs) {
        const ParamMap::ParamPtr param = param_map.findLongName(str_pair.first);
        if (!param && isParamName(str_pair.first)) {
            continue;
        }
        if (!param || !param->analyze(str_pair.second)) {
            std::cerr << ERROR_HEAD << "unknown parameter name or invalid value. name=["
                      << str_pair.first << "] value=[" << str_pair.second << "]" << std::endl;
        }
    }
    return !M_str_pairs.empty();
}

}  // namespace tulk
