/*
 * Keeps the command line as a list and lets one ParamMap after another take its own options out of
 * it. The argv constructor splits name=value texts, so parse can expect a name and its value as
 * neighbouring elements. parse looks the option up, passes the text to its analyze, which stores
 * the value, and erases what was used. The positional options are rebuilt from the leftovers at
 * the end of each parse, so failed and positionalOptions describe the latest one.
 */
#include <tulk/param/cmd_line_parser.h>

#include <tulk/param/param_map.h>

#include <iostream>

namespace tulk {

namespace {

bool begins_with(const std::string & str, const std::string & prefix)
{
    return str.compare(0, prefix.size(), prefix) == 0;
}

bool is_short_option(const std::string & arg)
{
    return arg.size() > 1 && arg[0] == '-';
}

bool is_positional(const std::string & arg)
{
    return !begins_with(arg, "--") && !is_short_option(arg);
}

}  // namespace

CmdLineParser::CmdLineParser(int argc, const char * const * argv, const std::string & name_space)
    : M_namespace(name_space)
{
    for (int i = 1; argv && i < argc; ++i) {
        if (argv[i]) {
            addSplitArgument(argv[i]);
        }
    }
}

CmdLineParser::CmdLineParser(const std::list<std::string> & args, const std::string & name_space)
    : M_args(args), M_namespace(name_space)
{
}

// An option written with its value as name=value is split in two, unless a
// quote comes before the '=' (the '=' is then part of a quoted text).
void CmdLineParser::addSplitArgument(const std::string & arg)
{
    if (arg == "=") {
        return;
    }
    const std::string::size_type eq = arg.find('=');
    // For --port=6000 the '=' is at index 6, giving --port and 6000, while --port= stays whole
    // because no value follows. Without a quote find_first_of returns npos, which is greater than
    // eq.
    const bool splittable = eq != std::string::npos && eq != 0 && eq != arg.size() - 1
                            && arg[0] == '-' && arg.find_first_of("\"'") > eq;
    if (!splittable) {
        M_args.push_back(arg);
        return;
    }
    M_args.push_back(arg.substr(0, eq));
    M_args.push_back(arg.substr(eq + 1));
}

std::ostream & CmdLineParser::print(std::ostream & os) const
{
    for (const std::string & arg : M_args) {
        os << arg << ' ';
    }
    return os << std::flush;
}

bool CmdLineParser::parse(ParamMap & param_map)
{
    const std::string prefix = M_namespace.empty() ? std::string() : M_namespace + "::";

    std::list<std::string>::iterator it = M_args.begin();
    while (it != M_args.end()) {
        std::string name;
        ParamMap::ParamPtr param;
        if (!prefix.empty() && begins_with(*it, prefix)) {
            name = it->substr(prefix.size());
            param = param_map.findLongName(name);
        } else if (begins_with(*it, "--")) {
            // This test has to come before the short one, which --port would pass too, and then be
            // looked up as "-port".
            name = it->substr(2);
            param = param_map.findLongName(name);
        } else if (is_short_option(*it)) {
            name = it->substr(1);
            param = param_map.findShortName(name);
        } else {
            ++it;
            continue;
        }

        if (name.empty()) {
            std::cerr << "***ERROR*** CmdLineParser. Empty parameter name" << std::endl;
            ++it;
            continue;
        }
        if (!param) {
            ++it;
            continue;
        }
        if (param->isSwitch()) {
            param->analyze("");
            it = M_args.erase(it);
            continue;
        }

        std::list<std::string>::iterator value = std::next(it);
        if (value == M_args.end()) {
            std::cerr << "***ERROR*** CmdLineParser. Value must be specified for [--" << name << "]"
                      << std::endl;
            ++it;
            continue;
        }
        if (!param->analyze(*value)) {
            std::cerr << "***ERROR*** CmdLineParser. Invalid option. name=[" << name << "] value=["
                      << *value << "]" << std::endl;
            // Both arguments stay in the list and scanning resumes at the refused value, since it
            // may itself be an option: in --port --host h with an integer port, --host is refused
            // as a number and then looked up as a name.
            it = value;
            continue;
        }
        M_args.erase(it);
        // Erasing from a std::list leaves its other iterators valid, so value is still usable
        // after the name is gone.
        it = M_args.erase(value);
    }

    M_positional_options.clear();
    for (const std::string & arg : M_args) {
        if (is_positional(arg)) {
            M_positional_options.push_back(arg);
        }
    }
    return M_args.empty();
}

}  // namespace tulk
