/*
 * Turns an XPM file into the list of its double-quoted strings. readText loads the whole file into
 * memory and refuses one that is too large or binary; readXpmStrings then scans that text once
 * from front to back, skipping comments and stepping over other characters. The first failure ends
 * the work with a one-line reason.
 */
#include <tulk/common/xpm_file.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace tulk {

namespace {

// Reads at most MAX_XPM_FILE_SIZE + 1 bytes of the file into *text, a
// block at a time, so that a small file costs no more than its size.
bool readText(const std::string & path, std::string * text, std::string * problem)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    if (!in) {
        *problem = std::string("cannot be opened: ") + std::strerror(errno);
        return false;
    }
    char block[16384];
    // The loop still runs at exactly the limit, so one more read tells a file of 1048576 bytes
    // from a larger one.
    while (in && text->size() <= static_cast<std::size_t>(MAX_XPM_FILE_SIZE)) {
        in.read(block, sizeof(block));
        text->append(block, static_cast<std::size_t>(in.gcount()));
    }
    // A short last block sets only the end and fail flags, so bad() singles out real read errors.
    if (in.bad()) {
        *problem = "cannot be read";
        return false;
    }
    if (text->size() > static_cast<std::size_t>(MAX_XPM_FILE_SIZE)) {
        *problem = "larger than " + std::to_string(MAX_XPM_FILE_SIZE) + " bytes";
        return false;
    }
    if (text->find('\0') != std::string::npos) {
        *problem = "not a text file";
        return false;
    }
    return true;
}

}  // namespace

bool readXpmStrings(const std::string & path, std::vector<std::string> * strings,
                    std::string * problem)
{
    std::string text;
    if (!readText(path, &text, problem)) {
        return false;
    }
    // The caller's list may already hold strings; only those added here count. Strings added
    // before a failure stay in the list.
    const std::size_t first = strings->size();
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text.compare(pos, 2, "/*") == 0) {
            const std::size_t end = text.find("*/", pos + 2);
            if (end == std::string::npos) {
                *problem = "truncated: a comment is not closed";
                return false;
            }
            pos = end + 2;
        } else if (text[pos] == '"') {
            // Stopping at a line break keeps an unclosed quote from swallowing the following
            // lines.
            const std::size_t end = text.find_first_of("\"\n", pos + 1);
            if (end == std::string::npos || text[end] != '"') {
                *problem = "truncated: a string is not closed";
                return false;
            }
            // With quotes at 10 and 14, this takes the 3 characters from 11.
            strings->push_back(text.substr(pos + 1, end - pos - 1));
            pos = end + 1;
        } else {
            ++pos;
        }
    }
    if (strings->size() == first) {
        *problem = "holds no XPM strings";
        return false;
    }
    return true;
}

}  // namespace tulk
