// The start of the error lines the library writes on std::cerr.
//
// Every error line begins with the location of the statement that reports
// it: the source file's name without directory and extension, ':' and the
// line number. The banner and the message that follow are each line's own
// text.
#ifndef TULK_UTIL_ERROR_LINE_H
#define TULK_UTIL_ERROR_LINE_H

#include <ostream>

namespace tulk {

// Writes the location prefix of file (as __FILE__ gives it) and line to
// std::cerr and returns std::cerr for the rest of the line.
std::ostream & errorLine(const char * file, int line);

}  // namespace tulk

#endif
