/*
 * Checks how Excerpt streams a text: bytes outside printable ASCII become a backslash, x and two
 * lower-case hex digits, and a text over the limit is cut and followed by its full length.
 */
#include <tulk/util/excerpt.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace tulk {
namespace {

std::string written(const char * text, std::size_t limit = Excerpt::DEFAULT_LIMIT)
{
    std::ostringstream os;
    os << Excerpt(text, limit);
    return os.str();
}

TEST(ExcerptTest, EscapesEveryByteOutsidePrintableAscii)
{
    const struct {
        const char * text;
        const char * shown;
    } cases[] = {
        {"(see_global 1 ((b) 0 0))", "(see_global 1 ((b) 0 0))"},
        {"\x1f(x)\n", "\\x1f(x)\\x0a"},
        {"a\tb\rc", "a\\x09b\\x0dc"},
        {"\x7f\x80\xff", "\\x7f\\x80\\xff"},
        {"back\\slash ~", "back\\slash ~"},
        {"", ""},
    };
    for (const auto & c : cases) {
        EXPECT_EQ(c.shown, written(c.text)) << c.shown;
    }
    // A null pointer must print as an empty text does.
    EXPECT_EQ("", written(nullptr));
}

TEST(ExcerptTest, CutsALongTextAtTheLimitWithItsLength)
{
    EXPECT_EQ("abcd", written("abcd", 4));
    // Four bytes fit the limit of 4 exactly and get no note; the fifth triggers the cut.
    EXPECT_EQ("abcd... (5 bytes)", written("abcde", 4));
    // The limit counts bytes of the text, not of their escaped form.
    EXPECT_EQ("\\x01\\x02... (3 bytes)", written("\x01\x02\x03", 2));

    const std::string datagram(8191, 'x');
    const std::string shown = written(datagram.c_str());
    EXPECT_EQ(std::string(Excerpt::DEFAULT_LIMIT, 'x') + "... (8191 bytes)", shown);
}

}  // namespace
}  // namespace tulk
