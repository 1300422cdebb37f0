/*
 * Turns XPM source text into a grid of colour strings in three stages: the file is loaded whole,
 * its quoted strings are collected, and these are decoded by position as one values line, then the
 * colour lines, then the pixel rows. A stage that fails ends the reading with false. The image is
 * filled while its rows are still being checked, so its contents count only after a true result.
 */
#include "xpm_image.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace practice {

namespace {

// The largest image the server takes, with room for long colour names.
const std::string::size_type MAX_FILE_BYTES = 1 << 20;

bool readColours(const std::vector<std::string> & strings, int count,
                 std::map<char, std::string> * colours, std::string * problem)
{
    // String 0 is the values line, so the colours take strings 1 to count; with 3 colours the
    // first pixel row is string 4.
    for (int i = 1; i <= count; ++i) {
        if (i >= static_cast<int>(strings.size()) || strings[i].empty()) {
            *problem = "colour " + std::to_string(i) + " missing";
            return false;
        }
        // The search starts at index 1 because the pixel character may itself be a blank: "  c
        // #ffffff" defines ' ' as "c #ffffff". A character defined twice keeps its last
        // definition.
        std::string::size_type start = strings[i].find_first_not_of(" \t", 1);
        (*colours)[strings[i][0]] = start == std::string::npos ? "" : strings[i].substr(start);
    }
    return true;
}

}  // namespace

bool quotedStrings(const std::string & text, std::string::size_type pos,
                   std::vector<std::string> * strings)
{
    while (pos < text.size()) {
        // Comments are looked for before quotes, so a quote inside a comment opens no string.
        if (text.compare(pos, 2, "/*") == 0) {
            std::string::size_type end = text.find("*/", pos + 2);
            if (end == std::string::npos) {
                return false;
            }
            pos = end + 2;
        } else if (text[pos] == '"') {
            // The next quote ends the string; a backslash before it has no special meaning.
            std::string::size_type end = text.find('"', pos + 1);
            if (end == std::string::npos) {
                return false;
            }
            strings->push_back(text.substr(pos + 1, end - pos - 1));
            pos = end + 1;
        } else {
            ++pos;
        }
    }
    return true;
}

bool readXpm(const std::vector<std::string> & strings, XpmImage * image, std::string * problem)
{
    int width = 0;
    int height = 0;
    int count = 0;
    int chars = 0;
    char rest = '\0';
    // The trailing %c detects surplus text: "16 16 2 1" converts four items and passes, "16 16 2 1
    // 0 0" converts five and is refused.
    if (strings.empty()
        || std::sscanf(strings[0].c_str(), "%d %d %d %d %c", &width, &height, &count, &chars, &rest)
               != 4
        || width < 1 || height < 1 || count < 1 || chars != 1 || width > 4096 || height > 4096) {
        *problem = "bad values line";
        return false;
    }
    std::map<char, std::string> colours;
    if (!readColours(strings, count, &colours, problem)) {
        return false;
    }
    image->width_ = width;
    image->height_ = height;
    image->pixels_.clear();
    for (int r = 0; r < height; ++r) {
        const std::string::size_type i = static_cast<std::string::size_type>(1 + count + r);
        if (i >= strings.size()
            || strings[i].size() != static_cast<std::string::size_type>(width)) {
            *problem = "pixel row " + std::to_string(r + 1) + " missing or of another width";
            return false;
        }
        for (char c : strings[i]) {
            auto colour = colours.find(c);
            if (colour == colours.end()) {
                *problem = "pixel row " + std::to_string(r + 1) + " uses an undefined colour";
                return false;
            }
            image->pixels_.push_back(colour->second);
        }
    }
    return true;
}

bool readXpmFile(const std::string & path, int max_width, int max_height, XpmImage * image,
                 std::string * problem)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream text;
    // Inserting an empty buffer sets the stream's fail bit, so an empty file also ends here.
    if (!in || !(text << in.rdbuf())) {
        *problem = "cannot be read";
        return false;
    }
    std::vector<std::string> strings;
    if (text.str().size() > MAX_FILE_BYTES || !quotedStrings(text.str(), 0, &strings)) {
        *problem = "too large or truncated";
        return false;
    }
    if (!readXpm(strings, image, problem)) {
        return false;
    }
    // The caller's limits are applied after decoding, so on this failure the image is already
    // filled.
    if (image->width_ > max_width || image->height_ > max_height) {
        *problem = "larger than " + std::to_string(max_width) + " x " + std::to_string(max_height);
        return false;
    }
    return true;
}

}  // namespace practice
