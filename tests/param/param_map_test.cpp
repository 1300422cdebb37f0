/*
 * Checks the option objects and the map that holds them. An option is bound to a caller's variable
 * by pointer; analyze() converts a text and writes the variable only on success, so a refused text
 * leaves the old value. ParamMap registers options through a chain of calls on add(), finds them
 * by long or short name, and prints them as values or as help. The tests look at the bound
 * variables for the effect and at captured stderr for the reason of a refusal.
 */
#include <tulk/param/param_map.h>

#include <gtest/gtest.h>

#include <sstream>

namespace tulk {
namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// The converter's message goes on with two spaces, the refused text in brackets and a newline,
// which the tests append.
const std::string BAD_CAST =
    "bad lexical cast: source type value could not be interpreted as target";

// The location prefix of a message is free; the text after it is fixed.
std::string withoutLocation(const std::string & line)
{
    // Cuts at the marker together with the blank before it. A text without that pair comes back
    // whole, so an unexpected message still shows up in the comparison.
    const std::string::size_type pos = line.find(" ***ERROR***");
    return pos == std::string::npos ? line : line.substr(pos);
}

// For a text that must be refused, value is not used: the variable is then expected to keep its
// 42.
struct IntCase {
    const char * text;
    bool ok;
    int value;
};

// Analyses the case's text with param, bound to value (42 before): a good
// text sets the value silently, a bad one leaves it with the converter's
// failure text.
void expectIntCase(ParamEntity & param, const int & value, const IntCase & c)
{
    // value refers to the variable that param writes to, so reading it after analyze() shows the
    // effect; a copy would stay at 42.
    CaptureStderr();
    const bool ok = param.analyze(c.text);
    const std::string err = GetCapturedStderr();
    EXPECT_EQ(c.ok, ok) << c.text;
    EXPECT_EQ(c.ok ? c.value : 42, value) << c.text;
    EXPECT_EQ(c.ok ? "" : BAD_CAST + "  [" + c.text + "]\n", err) << c.text;
}

// The whole text has to be one decimal number, so blanks on either side, hexadecimal and exponents
// are refused. "007" is 7, and 2147483648, one above the largest 32-bit int, is refused instead of
// wrapping.
TEST(ParamGenericTest, IntAcceptsOnlyAWholeDecimalNumber)
{
    const IntCase cases[] = {
        {"5", true, 5},
        {"-17", true, -17},
        {"+8", true, 8},
        {"007", true, 7},
        {"2147483647", true, 2147483647},
        {" 5", false, 0},
        {"5 ", false, 0},
        {"0x10", false, 0},
        {"1.5", false, 0},
        {"1e3", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"+-5", false, 0},
        {"--5", false, 0},
        {"2147483648", false, 0},
        {"abc", false, 0},
    };
    for (const IntCase & c : cases) {
        int value = 42;
        ParamGeneric<int> param("x", "", &value);
        expectIntCase(param, value, c);
    }
}

// Both bounds are inclusive: 1 and 65535 pass, 0 and 65536 do not. 4294973298 is 2^32 + 6002,
// which would slip through as 6002 if it were cut to 32 bits before the range check.
TEST(ParamIntRangeTest, RefusesValuesOutsideItsBoundsAsItRefusesNonNumbers)
{
    const IntCase cases[] = {
        {"1", true, 1},      {"65535", true, 65535}, {"0", false, 0},          {"65536", false, 0},
        {"99999", false, 0}, {"-6002", false, 0},    {"4294973298", false, 0}, {"6002x", false, 0},
    };
    for (const IntCase & c : cases) {
        int value = 42;
        ParamIntRange param("port", "", &value, 1, 65535);
        expectIntCase(param, value, c);
    }
}

struct DoubleCase {
    const char * text;
    bool ok;
    double value;
};

// A digit is needed, but on either side of the point: ".5" and "5." pass and "." does not. "inf",
// "nan" and "0x10" are refused although strtod() would take them. Overflow, as in "1e999", is an
// error, while underflow gives zero.
TEST(ParamGenericTest, DoubleAcceptsDecimalAndExponentNotation)
{
    const DoubleCase cases[] = {
        {"1e3", true, 1000.0},
        {"14.02", true, 14.02},
        {"-0.004", true, -0.004},
        {"+2.5", true, 2.5},
        {".5", true, 0.5},
        {"5.", true, 5.0},
        {"3", true, 3.0},
        {"2.5E-2", true, 0.025},
        {"1e+2", true, 100.0},
        {"", false, 0},
        {" 1.0", false, 0},
        {"1.0 ", false, 0},
        {".", false, 0},
        {"1e", false, 0},
        {"e3", false, 0},
        {"0x10", false, 0},
        {"inf", false, 0},
        {"nan", false, 0},
        {"1.2.3", false, 0},
        {"1e999", false, 0},
        {"-1e999", false, 0},
        // Too small for a double: read as zero, as a stream reads it.
        {"1e-400", true, 0.0},
        {"-1e-400", true, 0.0},
    };
    for (const DoubleCase & c : cases) {
        double value = 42.0;
        ParamGeneric<double> param("x", "", &value);
        CaptureStderr();
        const bool ok = param.analyze(c.text);
        const std::string err = GetCapturedStderr();
        EXPECT_EQ(c.ok, ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(c.value, value) << c.text;
            EXPECT_EQ("", err);
        } else {
            EXPECT_EQ(42.0, value) << c.text;
            EXPECT_EQ(BAD_CAST + "  [" + c.text + "]\n", err);
        }
    }
}

// Text is stored without trimming, and an empty text is a valid value that replaces the old one.
TEST(ParamGenericTest, StringKeepsTheTextUnchanged)
{
    std::string value = "old";
    ParamGeneric<std::string> param("x", "", &value);
    EXPECT_TRUE(param.isString());
    EXPECT_TRUE(param.analyze(" a b "));
    EXPECT_EQ(" a b ", value);
    EXPECT_TRUE(param.analyze(""));
    EXPECT_EQ("", value);
}

// error is the message without its location; it is empty both for success and for a refusal that
// prints nothing.
struct BoolCase {
    const char * text;
    bool ok;
    bool value;
    const char * error;
};

// The words are matched exactly, so "True" and " on" are refused with a message. The empty text is
// refused silently, which leaves the report to the caller.
TEST(ParamGenericTest, BoolAcceptsTheTrueAndFalseWords)
{
    const BoolCase cases[] = {
        {"true", true, true, ""},
        {"on", true, true, ""},
        {"1", true, true, ""},
        {"yes", true, true, ""},
        {"false", true, false, ""},
        {"off", true, false, ""},
        {"0", true, false, ""},
        {"no", true, false, ""},
        {"", false, false, ""},
        {"True", false, false, " ***ERROR*** Unexpected value string: type bool. [True]\n"},
        {" on", false, false, " ***ERROR*** Unexpected value string: type bool. [ on]\n"},
    };
    for (const BoolCase & c : cases) {
        // Both starting values are needed: from false alone, "off" would seem to work even if
        // nothing were written, and a refusal that cleared the variable would go unseen.
        for (bool start : {false, true}) {
            bool value = start;
            ParamGeneric<bool> param("x", "", &value);
            CaptureStderr();
            const bool ok = param.analyze(c.text);
            const std::string err = GetCapturedStderr();
            EXPECT_EQ(c.ok, ok) << c.text;
            EXPECT_EQ(c.ok ? c.value : start, value) << c.text;
            EXPECT_EQ(c.error, withoutLocation(err)) << c.text;
        }
    }
}

// Differs from a bool in one rule: the empty text means on. That is how an option given without a
// value can switch it on.
TEST(ParamSwitchTest, EmptyTextTurnsTheSwitchOn)
{
    const BoolCase cases[] = {
        {"", true, true, ""},
        {"yes", true, true, ""},
        {"off", true, false, ""},
        {"0", true, false, ""},
        {"maybe", false, false, " ***ERROR*** Unexpected value string: type switch. [maybe]\n"},
    };
    for (const BoolCase & c : cases) {
        for (bool start : {false, true}) {
            bool value = start;
            ParamSwitch param("x", "", &value);
            EXPECT_TRUE(param.isSwitch());
            CaptureStderr();
            const bool ok = param.analyze(c.text);
            const std::string err = GetCapturedStderr();
            EXPECT_EQ(c.ok, ok) << c.text;
            EXPECT_EQ(c.ok ? c.value : start, value) << c.text;
            EXPECT_EQ(c.error, withoutLocation(err)) << c.text;
        }
    }
}

TEST(ParamEntityTest, PrintsValuesByKind)
{
    int i = -3;
    // One third shows the stream's default precision of six digits.
    double d = 1.0 / 3.0;
    bool b = true;
    bool s = false;
    std::string str = "a b";
    std::ostringstream os;
    ParamGeneric<int>("i", "", &i).printValue(os) << '|';
    ParamGeneric<double>("d", "", &d).printValue(os) << '|';
    ParamGeneric<std::string>("str", "", &str).printValue(os) << '|';
    ParamSwitch("s", "", &s).printValue(os) << '|';
    ParamGeneric<bool>("b", "", &b).printValue(os) << '|';
    // Printed after the options to show that the bool's printValue() leaves boolalpha set on the
    // stream; otherwise this would give "1".
    os << true;
    EXPECT_EQ("-3|0.333333|a b|off|true|true", os.str());
}

class ParamMapTest : public testing::Test {
protected:
    ParamMapTest() : M_map("Group") {}

    // Registers a ready-made option through the plain add() and returns the raw message, location
    // included, so callers strip it before comparing.
    std::string addCaptured(ParamMap::ParamPtr param)
    {
        CaptureStderr();
        M_map.add(param);
        return GetCapturedStderr();
    }

    ParamMap M_map;
    int M_a = 1;
    int M_b = 2;
    double M_c = 3.5;
};

TEST_F(ParamMapTest, RegistersInOrderAndFindsByBothNames)
{
    // Each call in the chain registers one option and returns an object for the next; the type
    // follows from the pointer, and the description may be left out.
    M_map.add()("goal_width", "g", &M_c, "")("alpha", "", &M_a)("beta", "", &M_b);
    ASSERT_EQ(3u, M_map.parameters().size());
    EXPECT_EQ("goal_width", M_map.parameters()[0]->longName());
    EXPECT_EQ("beta", M_map.parameters()[2]->longName());
    // Both lookups have to return the same shared object, not two options bound to one variable.
    EXPECT_EQ(M_map.findLongName("goal_width"), M_map.findShortName("g"));
    EXPECT_EQ(1u, M_map.shortNameMap().size());
    EXPECT_EQ(3u, M_map.longNameMap().size());
    EXPECT_FALSE(M_map.findLongName("g"));
    EXPECT_FALSE(M_map.findShortName("goal_width"));
    // Two options here have an empty short name, yet the empty key finds neither, since such names
    // are not entered in the short-name map.
    EXPECT_FALSE(M_map.findShortName(""));
    EXPECT_EQ("Group", M_map.optionName());
}

TEST_F(ParamMapTest, RefusesBadAndDuplicateNames)
{
    M_map.add()("goal_width", "g", &M_c);
    // Kept to prove later that the refused duplicate did not replace the option registered first.
    const ParamMap::ParamPtr first = M_map.findLongName("goal_width");

    // A clash or a bad character in either name refuses the whole option: "other" is free, but its
    // "g" is taken. '=' is barred from names, and it is also where the command line parser splits
    // "--name=value".
    struct Case {
        const char * long_name;
        const char * short_name;
        const char * error;
    } const cases[] = {
        {"goal_width", "",
         " ***ERROR***  the option name [goal_width] or [] "
         "has already been registered.\n"},
        {"other", "g",
         " ***ERROR***  the option name [other] or [g] "
         "has already been registered.\n"},
        {"a=b", "",
         " ***ERROR***  the option name [a=b] or [] "
         "contains an illegal character '='.\n"},
        {"ok", "x=",
         " ***ERROR***  the option name [ok] or [x=] "
         "contains an illegal character '='.\n"},
        {"", "e",
         " ***ERROR*** ParamMap::add(). "
         "Empty parameter name! parameter was not registered.\n"},
    };
    for (const Case & c : cases) {
        const std::string err =
            addCaptured(std::make_shared<ParamGeneric<int>>(c.long_name, c.short_name, &M_a));
        EXPECT_EQ(c.error, withoutLocation(err)) << c.long_name;
    }
    EXPECT_EQ(" ***ERROR*** ParamMap::add(). detected null ParamPtr.\n",
              withoutLocation(addCaptured(ParamMap::ParamPtr())));
    ASSERT_EQ(1u, M_map.parameters().size());
    EXPECT_EQ(first, M_map.findLongName("goal_width"));
    EXPECT_EQ(1u, M_map.shortNameMap().size());
}

// Three empty short names are not duplicates of one another, so they must not trigger the clash
// check.
TEST_F(ParamMapTest, EmptyShortNamesNeverCollide)
{
    M_map.add()("a", "", &M_a)("b", "", &M_b)("c", "", &M_c);
    EXPECT_EQ(3u, M_map.parameters().size());
    EXPECT_TRUE(M_map.shortNameMap().empty());
}

TEST_F(ParamMapTest, RefusedRegistrationKeepsTheChainGoing)
{
    // The cast gives the null pointer a type, which a bare nullptr lacks. A null target is refused
    // without claiming its name, so the next "a" is accepted and only the one after it is a
    // duplicate.
    CaptureStderr();
    // clang-format off
    M_map.add()("a", "", static_cast<int *>(nullptr))
        ("s", "", BoolSwitch(nullptr))
        ("a", "", &M_a)
        ("a", "", &M_b)
        ("b", "", &M_b);
    // clang-format on
    EXPECT_EQ(
        "***ERROR*** detected null pointer for the option a\n"
        "***ERROR*** detected null pointer for the option s\n"
        " ***ERROR***  the option name [a] or [] has already been registered.\n",
        GetCapturedStderr());
    ASSERT_EQ(2u, M_map.parameters().size());
    // Shows which variable "a" is bound to: M_a changes, and M_b, offered by the refused
    // duplicate, keeps its 2.
    M_map.findLongName("a")->analyze("9");
    EXPECT_EQ(9, M_a);
    EXPECT_EQ(2, M_b);
}

TEST_F(ParamMapTest, RemoveFreesBothNames)
{
    M_map.add()("alpha", "a", &M_a)("beta", "b", &M_b);
    // Removing an unknown name does nothing.
    M_map.remove("unknown");
    EXPECT_EQ(2u, M_map.parameters().size());

    M_map.remove("alpha");
    ASSERT_EQ(1u, M_map.parameters().size());
    EXPECT_EQ("beta", M_map.parameters()[0]->longName());
    EXPECT_FALSE(M_map.findLongName("alpha"));
    EXPECT_FALSE(M_map.findShortName("a"));

    CaptureStderr();
    // Would be refused as a duplicate if remove() had left "a" behind in the short-name map.
    M_map.add()("gamma", "a", &M_c);
    EXPECT_EQ("", GetCapturedStderr());
    EXPECT_TRUE(M_map.findShortName("a"));
}

TEST_F(ParamMapTest, AddingAMapSharesItsEntities)
{
    ParamMap other;
    other.add()("beta", "b", &M_b)("alpha", "", &M_a);
    M_map.add()("alpha", "", &M_c);

    // "alpha" exists in both maps, so the incoming one is refused and the map's own stays. "beta"
    // is taken over as the same shared object, not as a copy.
    CaptureStderr();
    M_map.add(other);
    EXPECT_EQ(" ***ERROR***  the option name [alpha] or [] has already been registered.\n",
              GetCapturedStderr());
    ASSERT_EQ(2u, M_map.parameters().size());
    EXPECT_EQ(other.findLongName("beta"), M_map.findShortName("b"));

    // Adding a map to itself leaves its two options as they were.
    M_map.add(M_map);
    EXPECT_EQ(2u, M_map.parameters().size());
}

TEST_F(ParamMapTest, PrintsValuesInRegistrationOrder)
{
    bool flag = true;
    std::string text = "x y";
    // clang-format off
    M_map.add()("zeta", "", &M_a)("alpha", "", &M_c)("flag", "", BoolSwitch(&flag))
        ("text", "t", &text);
    // clang-format on
    std::ostringstream os;
    M_map.printValues(os);
    EXPECT_EQ("zeta\t1\nalpha\t3.5\nflag\ton\ntext\tx y\n", os.str());
}

TEST_F(ParamMapTest, HelpListsEveryOptionWithItsDefault)
{
    bool help = false;
    bool use = true;
    std::string path;
    // clang-format off
    M_map.add()("help", "", BoolSwitch(&help), "print help message.")
        ("coach-config", "", &path, "specifies coach config file.")
        ("port", "p", &M_a)
        ("use", "", &use);
    // clang-format on
    std::ostringstream os;
    // With true, the default shown is the bound variable's value at the time of printing, so help
    // has to be printed before parsing to show real defaults. A switch has no "<Value>", and an
    // option without a description takes a single line.
    M_map.printHelp(os, true);
    EXPECT_EQ(
        "Group:\n"
        "    --help : (DefaultValue=\"off\")\n"
        "        print help message.\n"
        "    --coach-config <Value> : (DefaultValue=\"\")\n"
        "        specifies coach config file.\n"
        "    --port [ -p ] <Value> : (DefaultValue=\"1\")\n"
        "    --use <Value> : (DefaultValue=\"true\")\n",
        os.str());

    std::ostringstream plain;
    // A map built without a name prints no heading line.
    ParamMap unnamed;
    unnamed.add()("help", "h", BoolSwitch(&help), "print help message.")("port", "", &M_a);
    unnamed.printHelp(plain, false);
    EXPECT_EQ(
        "    --help [ -h ]\n"
        "        print help message.\n"
        "    --port <Value>\n",
        plain.str());
}

// A line is broken at the first space that has more than 66 characters before it on that line.
// After 66 'b's the space is at offset 66 and stays; after 67 'c's it is at offset 67 and becomes
// the break. Counting restarts on the new line, and a word is not split, so 100 'x's stay
// together.
TEST_F(ParamMapTest, HelpWrapsLongDescriptionsAtTheFirstSpaceAfter66Characters)
{
    const std::string a68(68, 'a');
    const std::string b66(66, 'b');
    const std::string c67(67, 'c');
    struct Case {
        std::string description;
        std::string lines;
    } const cases[] = {
        {a68 + " z", "\n        " + a68 + "\n        z"},
        {b66 + " z", "\n        " + b66 + " z"},
        {"one two " + c67 + " three", "\n        one two " + c67 + "\n        three"},
        {c67 + " " + c67 + " " + "end", "\n        " + c67 + "\n        " + c67 + "\n        end"},
        {std::string(100, 'x'), "\n        " + std::string(100, 'x')},
    };
    for (const Case & c : cases) {
        // A new map for each case, since "opt" could not be registered twice in one.
        ParamMap map;
        map.add()("opt", "", &M_a, c.description);
        std::ostringstream os;
        map.printHelp(os, false);
        EXPECT_EQ("    --opt <Value>" + c.lines + "\n", os.str()) << c.description;
    }
}

}  // namespace
}  // namespace tulk
