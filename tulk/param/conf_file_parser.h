// Reads options from a plain-text configuration file: one option per line,
// the name and the value separated by blanks or by one of the delimiter
// characters, lines beginning with '#', ';' or "//" being comments. Unknown
// names are skipped silently; values an option rejects are reported with the
// line number, and reading goes on with the next line.
#ifndef TULK_PARAM_CONF_FILE_PARSER_H
#define TULK_PARAM_CONF_FILE_PARSER_H

#include <tulk/param/cmd_line_parser.h>

#include <string>

namespace tulk {

class ConfFileParser : public ParamParser {
public:
    // A non-empty name_space selects only the lines written as
    // "name_space::name value".
    ConfFileParser(const std::string & file_path, const std::string & delimiters,
                   const std::string & name_space);

    // False only when the file cannot be opened.
    bool parse(ParamMap & param_map) override;

private:
    bool stripNamespace(std::string & line) const;
    void parseLine(ParamMap & param_map, std::string line, int line_number) const;

    const std::string M_file_path;
    const std::string M_delimiters;
    const std::string M_namespace;
};

}  // namespace tulk

#endif
