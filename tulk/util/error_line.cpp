/*
 * Keeps the path's text after the last '/' up to the first '.': "a/b.x.cpp" and 7 give "b:7".
 */
#include <tulk/util/error_line.h>

#include <cstring>
#include <iostream>
#include <string>

namespace tulk {

std::ostream & errorLine(const char * file, int line)
{
    const char * slash = std::strrchr(file, '/');
    const std::string name = slash ? slash + 1 : file;
    return std::cerr << name.substr(0, name.find('.')) << ':' << line;
}

}  // namespace tulk
