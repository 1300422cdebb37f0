// The program's command line as a list of arguments that the option groups
// consume one group at a time: each parse takes the arguments that name an
// option of the given ParamMap (with their values) and leaves the others for
// the next group, so that at the end only positional or unrecognised
// arguments remain. ParamParser is the common interface of all parsers that
// fill a ParamMap.
#ifndef TULK_PARAM_CMD_LINE_PARSER_H
#define TULK_PARAM_CMD_LINE_PARSER_H

#include <list>
#include <ostream>
#include <string>
#include <vector>

namespace tulk {

class ParamMap;

class ParamParser {
public:
    virtual ~ParamParser() = default;

    virtual bool parse(ParamMap & param_map) = 0;
};

class CmdLineParser : public ParamParser {
public:
    // Skips argv[0]; an argument such as --name=value becomes the two
    // arguments --name and value.
    CmdLineParser(int argc, const char * const * argv, const std::string & name_space);

    // Takes the arguments as they are.
    CmdLineParser(const std::list<std::string> & args, const std::string & name_space);

    const std::list<std::string> & args() const { return M_args; }
    const std::vector<std::string> & positionalOptions() const { return M_positional_options; }

    // True when some remaining argument looks like an option that no group
    // accepted.
    bool failed() const { return M_args.size() != M_positional_options.size(); }

    std::ostream & print(std::ostream & os) const;

    // Consumes the options of param_map; true when no argument is left.
    bool parse(ParamMap & param_map) override;

private:
    void addSplitArgument(const std::string & arg);

    std::list<std::string> M_args;
    const std::string M_namespace;
    std::vector<std::string> M_positional_options;
};

}  // namespace tulk

#endif
