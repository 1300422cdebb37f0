/*
 * Reads a configuration file line by line and stores each recognised value through the option's
 * analyze. parse numbers the lines and passes them to parseLine, which drops blanks and comments,
 * strips the namespace if one is set, turns a delimiter into a space and takes the first two words
 * as name and value. A bad line never stops the reading or changes the result of parse.
 */
#include <tulk/param/conf_file_parser.h>

#include <tulk/param/param_map.h>

#include <fstream>
#include <iostream>
#include <sstream>

namespace tulk {

namespace {

const std::string::size_type MAX_NAMESPACE_WORD = 255;

bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string::size_type skip_blanks(const std::string & str, std::string::size_type pos)
{
    while (pos < str.size() && is_blank(str[pos])) {
        ++pos;
    }
    return pos;
}

bool is_comment(const std::string & line, std::string::size_type pos)
{
    // Needs pos inside the line; compare shortens its range at the end of the string, so a lone
    // final '/' is simply unequal.
    return line[pos] == '#' || line[pos] == ';' || line.compare(pos, 2, "//") == 0;
}

}  // namespace

ConfFileParser::ConfFileParser(const std::string & file_path, const std::string & delimiters,
                               const std::string & name_space)
    : M_file_path(file_path), M_delimiters(delimiters), M_namespace(name_space)
{
}

bool ConfFileParser::parse(ParamMap & param_map)
{
    std::ifstream fin(M_file_path.c_str());
    if (!fin.is_open()) {
        std::cerr << "***ERROR*** ConfFileParser. "
                  << "Failed to open config file [" << M_file_path << "]" << std::endl;
        return false;
    }

    std::string line;
    int line_number = 0;
    while (std::getline(fin, line)) {
        ++line_number;
        parseLine(param_map, line, line_number);
    }
    // getline also stops on a read error, and then eof is not set. The options stored up to that
    // point keep their new values.
    if (!fin.eof()) {
        std::cerr << "***ERROR*** ConfFileParser. "
                  << "Parser did not reach the end of file. [" << M_file_path << "]" << std::endl;
    }
    return true;
}

// Removes the leading "name_space ::" of a line; false when the line does not
// begin with this parser's namespace.
bool ConfFileParser::stripNamespace(std::string & line) const
{
    const std::string::size_type word_begin = skip_blanks(line, 0);
    std::string::size_type word_end = word_begin;
    while (word_end < line.size() && line[word_end] != ' ' && line[word_end] != ':'
           && word_end - word_begin < MAX_NAMESPACE_WORD) {
        ++word_end;
    }
    if (word_end == word_begin) {
        return false;
    }
    const std::string::size_type colons = skip_blanks(line, word_end);
    if (line.compare(colons, 2, "::") != 0
        || line.compare(word_begin, word_end - word_begin, M_namespace) != 0) {
        return false;
    }
    // With namespace "player", "player :: port 6000" has its colons at 7 and the next word at 10,
    // so "port 6000" remains. The line is changed only here, after both checks have passed.
    line.erase(0, skip_blanks(line, colons + 2));
    return true;
}

void ConfFileParser::parseLine(ParamMap & param_map, std::string line, int line_number) const
{
    const std::string::size_type first = line.find_first_not_of(" \t");
    if (first == std::string::npos || is_comment(line, first)) {
        return;
    }
    if (!M_namespace.empty() && !stripNamespace(line)) {
        return;
    }

    const std::string::size_type delimiter = line.find_first_of(M_delimiters);
    if (delimiter != std::string::npos) {
        // Only the first delimiter is replaced: with '=' as delimiter, "name=a=b" becomes "name
        // a=b" and the value is "a=b". The extraction below skips repeated blanks, so "name = 5"
        // works as well.
        line[delimiter] = ' ';
    }

    std::istringstream words(line);
    std::string name;
    std::string value;
    words >> name >> value;
    // Reached by a line holding nothing but a delimiter or a carriage return. A name without a
    // value goes on with an empty value, which a switch takes as on.
    if (name.empty()) {
        return;
    }
    const ParamMap::ParamPtr param = param_map.findLongName(name);
    if (param && !param->analyze(value)) {
        std::cerr << "***ERROR*** ConfFileParser. "
                  << "Parse error at line " << line_number << " name=[" << name << "] value=["
                  << value << "]" << std::endl;
    }
}

}  // namespace tulk
