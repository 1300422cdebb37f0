// The practice server's own reading of XPM images, kept apart from the
// library so that it judges the coach's tiles independently: the quoted
// strings of a text, and an image of one character per pixel read from its
// strings into the colour of every pixel. A colour is the text of its
// definition after the pixel character ("c #ff0000"), so that two images
// that name their colours with other characters still compare equal.
#ifndef PRACTICE_SERVER_XPM_IMAGE_H
#define PRACTICE_SERVER_XPM_IMAGE_H

#include <string>
#include <vector>

namespace practice {

// The double-quoted strings of text from pos on, outside /* */ comments.
// False when a string or comment is not closed.
bool quotedStrings(const std::string & text, std::string::size_type pos,
                   std::vector<std::string> * strings);

struct XpmImage {
    int width_ = 0;
    int height_ = 0;
    std::vector<std::string> pixels_;  // row by row, the colour of each pixel

    const std::string & pixel(int x, int y) const { return pixels_[y * width_ + x]; }
};

// Reads an image from its strings: the values line (width, height, colours,
// 1 character per pixel), one line per colour, one string per pixel row.
// Strings after the rows are ignored. On failure *problem says why.
bool readXpm(const std::vector<std::string> & strings, XpmImage * image, std::string * problem);

// Reads the image of an XPM file, at most max_width x max_height pixels.
bool readXpmFile(const std::string & path, int max_width, int max_height, XpmImage * image,
                 std::string * problem);

}  // namespace practice

#endif
