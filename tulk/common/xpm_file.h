// Reading an XPM file: the image is C source, an array of double-quoted
// strings (the values line, the colour lines, the pixel rows) among
// comments and declarations. This gives the strings in order, for the team
// graphic to check and cut into tiles.
#ifndef TULK_COMMON_XPM_FILE_H
#define TULK_COMMON_XPM_FILE_H

#include <string>
#include <vector>

namespace tulk {

// The largest XPM file read, in bytes: far more than a 256 x 64 image with
// 256 colours takes.
constexpr long MAX_XPM_FILE_SIZE = 1L << 20;

// Appends the double-quoted strings of the file, outside comments, to
// *strings. On failure (the file cannot be read, is too large, is binary,
// holds no string or ends inside a string or comment) *problem says why in
// one line.
bool readXpmStrings(const std::string & path, std::vector<std::string> * strings,
                    std::string * problem);

}  // namespace tulk

#endif
