#include <tulk/util/sexp_scanner.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using tulk::SexpScanner;

TEST(ParseIntegerTest, AcceptsOnlyWholeDecimalTextsInRange)
{
    struct Case {
        const char * text;
        bool ok;
        long long value;
    };
    const Case cases[] = {
        {"0", true, 0},
        {"42", true, 42},
        {"+7", true, 7},
        {"-2147483648", true, INT_MIN},
        {"2147483647", true, INT_MAX},
        {"2147483648", false, 0},
        {"4294967298", false, 0},
        {"-2147483649", false, 0},
        {"", false, 0},
        {"+", false, 0},
        {"-", false, 0},
        {"+-3", false, 0},
        {" 3", false, 0},
        {"3 ", false, 0},
        {"3x", false, 0},
        {"0x10", false, 0},
        {"1.0", false, 0},
    };
    for (const Case & c : cases) {
        int value = -99;
        EXPECT_EQ(c.ok, tulk::parseInteger(c.text, value)) << c.text;
        EXPECT_EQ(c.ok ? c.value : -99, value) << c.text;
    }
}

TEST(ParseRealTest, AcceptsDecimalAndExponentFormsOnly)
{
    struct Case {
        const char * text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"1.5", true, 1.5},     {"-.5", true, -0.5},   {"+5.", true, 5.0},    {"1e3", true, 1000.0},
        {"2.5E-1", true, 0.25}, {"1e-400", true, 0.0}, {"1e400", false, 0.0}, {"1e", false, 0.0},
        {".", false, 0.0},      {"nan", false, 0.0},   {"inf", false, 0.0},   {"0x1p3", false, 0.0},
        {" 1", false, 0.0},     {"1 ", false, 0.0},    {"", false, 0.0},
    };
    for (const Case & c : cases) {
        double value = -99.0;
        EXPECT_EQ(c.ok, tulk::parseReal(c.text, value)) << c.text;
        EXPECT_DOUBLE_EQ(c.ok ? c.value : -99.0, value) << c.text;
    }
}

TEST(ParseRealTest, ShortDecimalsReadExactlyAsTheGeneralReadingDoes)
{
    // Short decimals take a quicker path than other numbers: it must give
    // the same double, bit for bit, for every digit count, point position
    // and exponent, at the edges of the path (15 and 16 digits, exponents of
    // two and three digits, scales beyond 10^22) too.
    std::mt19937_64 random(7);
    for (int i = 0; i < 400000; ++i) {
        const int digits = 1 + static_cast<int>(random() % 17);
        std::string text = (random() % 2) ? "-" : "";
        const std::size_t first_digit = text.size();
        for (int d = 0; d < digits; ++d) {
            text += static_cast<char>('0' + random() % 10);
        }
        const std::size_t point = random() % (digits + 1);
        if (point < static_cast<std::size_t>(digits) || random() % 2) {
            text.insert(first_digit + point, ".");
        }
        if (random() % 2) {
            const char * const signs[] = {"e", "e+", "e-", "E-"};
            text += signs[random() % 4];
            const int exponent_digits = 1 + static_cast<int>(random() % 3);
            // Below 200, so that every value is within the range of a double.
            for (int d = 0; d < exponent_digits; ++d) {
                text +=
                    static_cast<char>('0' + random() % (d == 0 && exponent_digits == 3 ? 2 : 10));
            }
        }
        double expected = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        double read = 0.0;
        ASSERT_TRUE(tulk::parseReal(text, read)) << text;
        ASSERT_EQ(0, std::memcmp(&expected, &read, sizeof read)) << text;
        const std::string in_message = text + ")";
        SexpScanner scanner(in_message.c_str());
        double scanned = 0.0;
        ASSERT_TRUE(scanner.real(scanned)) << text;
        ASSERT_EQ(0, std::memcmp(&expected, &scanned, sizeof scanned)) << text;
    }
}

// What a run of real() calls reads from text: whether all n succeed, the
// values read, and where the scanner stops.
struct NumbersRead {
    bool ok = false;
    std::vector<double> values;
    std::size_t pos = 0;
};

NumbersRead oneByOne(const std::string & text, int n)
{
    SexpScanner s(text.data(), text.data() + text.size());
    NumbersRead read;
    read.ok = true;
    for (int i = 0; i < n && read.ok; ++i) {
        double value = 0.0;
        read.ok = s.real(value);
        if (read.ok) {
            read.values.push_back(value);
        }
    }
    read.pos = static_cast<std::size_t>(s.pos() - text.data());
    return read;
}

// Checks that reals() reads text as n calls of real() do: the same answer,
// the same values bit for bit, the same position.
void expectReadAsOneByOne(const std::string & text, int n)
{
    const NumbersRead expected = oneByOne(text, n);
    SexpScanner s(text.data(), text.data() + text.size());
    std::vector<double> values(static_cast<std::size_t>(std::max(n, 0)), 0.0);
    ASSERT_EQ(expected.ok, s.reals(values.data(), n)) << '[' << text << "] n " << n;
    EXPECT_EQ(expected.pos, static_cast<std::size_t>(s.pos() - text.data())) << '[' << text << ']';
    for (std::size_t i = 0; i < expected.values.size(); ++i) {
        EXPECT_EQ(0, std::memcmp(&expected.values[i], &values[i], sizeof(double)))
            << '[' << text << "] number " << i << ": " << values[i];
    }
}

// Groups of numbers are read together when they have the form the server
// prints, and one by one otherwise; either way the result is that of real().
// Each group is tried far from the end of the text and right at it.
TEST(SexpScannerTest, GroupsOfNumbersReadAsOneByOne)
{
    const char * const groups[] = {
        "-37.112 -14.4329 -0.0038082 0.00964415 -89 0",
        "50 -0 0 0 0 0",
        "50.078 -0.000670764 7.30036e-05 -39 0 1",
        " .5 5. -.5 -5. 0.0 -0",
        "   1   2   3   4   5   6",
        "123456789012345 0.00000000000001 1 2 3 4",
        "1234567890123456 1 2 3 4 5",
        "1234567890123456789012345678901234567890 1 2 3 4 5",
        "1111111111 2222222222 3333333333 4444444444 5555555555 666666666666",
        "-0.000502242 -0.000502242 -0.000502242 -0.000502242 -0.000502242 -0.000502242",
        "1 2 3",
        "1e3 2 3 4 5 6",
        "+1 2 3 4 5 6",
        "1\t2 3 4 5 6",
        "1 2 3 4 5 6.5.5",
        "1.2.3 4 5 6 7 8",
        "--1 2 3 4 5 6",
        "1-2 3 4 5 6 7",
        "1 2 3 4 5 -",
        ". 1 2 3 4 5",
        "-. 1 2 3 4 5",
        "1 -. 2 3 4 5",
        "5x 1 2 3 4 5",
        "1 2 3 4 5 6x",
        "(1 2 3 4 5 6",
        "1 2 (3 4 5 6",
        "1 2 3 4 5 6\"",
    };
    const std::string followers[] = {"", ")", "(", " ",
                                     ") ((p \"TeamB\" 7) 1 2 3 4 5 6))" + std::string(80, ' ')};
    for (const char * group : groups) {
        for (const std::string & follower : followers) {
            for (int n : {1, 4, 6}) {
                expectReadAsOneByOne(group + follower, n);
            }
        }
    }
}

// Numbers with an exponent inside groups: the group reader takes those of
// the short form and must leave every other one, and whatever follows it,
// to real(), at any place in a group and at the edge of the bytes it
// classifies at once.
TEST(SexpScannerTest, ExponentsInGroupsReadAsOneByOne)
{
    const char * const groups[] = {
        "1.25e-07 2 3 4 5 6",
        "1 -2.5e-3 3 4 5 6",
        "1 2 3 4 5 -7.30036e-05",
        "1e+5 2E-5 3e05 4E+05 -5e-5 6e0",
        "1e100 2 3 4 5 6",
        "1 2e-100 3 4 5 6",
        "1e22 1e23 2 3 4 5",
        "1.5e-21 1.5e-22 -123.456e-19 123.456e-20 4 5",
        "123456789012345e-7 1 2 3 4 5",
        "1234567890123456e-7 1 2 3 4 5",
        "12345678901234.5e-5 1 2 3 4 5",
        "123456789012345.e-5 1 2 3 4 5",
        "1e 2 3 4 5 6",
        "1 1e- 3 4 5 6",
        "1e--5 2 3 4 5 6",
        "1e+-5 2 3 4 5 6",
        "1 1.5e-5x 3 4 5 6",
        "1.5e-5e5 2 3 4 5 6",
        "1e5.5 2 3 4 5 6",
        "1-2e5 2 3 4 5 6",
        "e5 1 2 3 4 5",
        "-e5 1 2 3 4 5",
        ".e5 1 2 3 4 5",
        "-.e5 1 2 3 4 5",
        "5.e5 .5e5 -5.E-5 -.5e+5 0e0 -0e-0",
        "+1e5 2 3 4 5 6",
        "1 2 3 4 5 6e",
        "1ee5 2 3 4 5 6",
        "1e5 2 3 4 5 6e7e",
    };
    const std::string followers[] = {"", ")", " ",
                                     ") ((p \"TeamB\" 7) 1 2 3 4 5 6))" + std::string(80, ' ')};
    for (const char * group : groups) {
        for (const std::string & follower : followers) {
            for (int n : {1, 4, 6}) {
                expectReadAsOneByOne(group + follower, n);
            }
        }
    }
    // Numbers with an exponent that end at every byte around the 63rd and
    // 64th of a group, the last that a group may take and the first beyond.
    for (std::size_t lead = 48; lead < 70; ++lead) {
        for (const char * number : {"1.25e-07", "-3e5", "2E+22", "7e-100", "1e-"}) {
            const std::string text = std::string(lead, ' ') + number + " 2 3)";
            expectReadAsOneByOne(text, 3);
            expectReadAsOneByOne("1" + std::string(lead - 1, ' ') + number + " 2)", 3);
        }
    }
}

// The group reader takes the numbers of the server's views whole, small
// speeds written with an exponent among them, even those too small for one
// exact division, where the processor allows it.
TEST(SexpScannerTest, GroupsTakeTheServersExponents)
{
    struct Case {
        const char * text;
        double small;  // the third number
    };
    const Case cases[] = {
        {"-48.1573 -0.256421 -6.76832e-05 0.00623016 94 0)", -6.76832e-05},
        {"-50.0017 0.00179852 -2.40819e-27 2.10434e-27 170 0)", -2.40819e-27},
    };
    for (const Case & c : cases) {
        const std::string text = c.text;
        const char * p = text.data();
        double values[6];
        const int read = tulk::sexp::scanShortDecimals(p, text.data() + text.size(), values, 6);
        if (read == 0) {
            GTEST_SKIP() << "the processor lacks the group reader's instructions";
        }
        EXPECT_EQ(6, read) << c.text;
        EXPECT_EQ(")", std::string(p)) << c.text;
        EXPECT_EQ(c.small, values[2]) << c.text;
    }
}

// Plain numbers are read two at a time. A number of each kind at each place
// of a run of plain ones falls in the first or the second place of a pair,
// alone after the pairs, or past the n numbers asked for; blanks before the
// run move the pairs across the bytes read at once.
TEST(SexpScannerTest, PairsReadAsOneByOne)
{
    const char * const kinds[] = {
        "-12.5",
        "0",
        "-0",
        ".5",
        "-.5",
        "5.",
        "123456789012345",
        "-12345678901234.5",
        "0.00000000000001",
        "1234567890123456",
        "12345678901234.56",
        "1e5",
        "-2.5E-3",
        "7e-100",
        "1.5e-30",
        "+1",
        "-",
        ".",
        "-.",
        "1.2.3",
        "1-2",
        "7a",
        "(",
        "\t1",
    };
    const char * const plain[] = {"-37.112", "14.4329", "-0.0038082", "0.00964415",
                                  "-89",     "0",       "3.5"};
    const int count = sizeof plain / sizeof plain[0];
    for (const char * kind : kinds) {
        for (int place = 0; place < count; ++place) {
            for (std::size_t lead : {0, 1, 9, 30, 50}) {
                std::string text(lead, ' ');
                for (int k = 0; k < count; ++k) {
                    text += k == place ? kind : plain[k];
                    text += ' ';
                }
                text += ')';
                for (int n = -2; n <= count + 1; ++n) {
                    ASSERT_NO_FATAL_FAILURE(expectReadAsOneByOne(text, n));
                }
            }
        }
    }
}

TEST(SexpScannerTest, RandomGroupsOfNumbersReadAsOneByOne)
{
    const char * const odd_tokens[] = {"1e5", "+2", "-", ".", "1.2.3", "--4", "0x1", "7a", "\t"};
    std::mt19937_64 random(11);
    for (int i = 0; i < 100000; ++i) {
        std::string text(random() % 3, ' ');
        const int numbers = 1 + static_cast<int>(random() % 7);
        for (int k = 0; k < numbers; ++k) {
            if (random() % 50 == 0) {
                text += odd_tokens[random() % (sizeof odd_tokens / sizeof odd_tokens[0])];
            } else {
                text += (random() % 2) ? "-" : "";
                const int digits = 1 + static_cast<int>(random() % 16);
                std::string number;
                for (int d = 0; d < digits; ++d) {
                    number += static_cast<char>('0' + random() % 10);
                }
                const std::size_t point = random() % (digits + 2);
                if (point <= static_cast<std::size_t>(digits)) {
                    number.insert(point, ".");
                }
                if (random() % 8 == 0) {
                    const char * const letters[] = {"e", "E", "e-", "e+", "E-"};
                    number += letters[random() % 5];
                    const int exponent_digits = static_cast<int>(random() % 4);
                    for (int d = 0; d < exponent_digits; ++d) {
                        number += static_cast<char>('0' + random() % 10);
                    }
                }
                text += number;
            }
            if (k + 1 < numbers) {
                text += std::string(1 + random() % 2, ' ');
            }
        }
        const char * const followers[] = {"", ")", " )", " "};
        text += followers[random() % 4];
        text += std::string(random() % 100, ' ');
        ASSERT_NO_FATAL_FAILURE(expectReadAsOneByOne(text, 1 + static_cast<int>(random() % 6)));
    }
}

TEST(SexpScannerTest, ReadsTheServersMessageShapes)
{
    SexpScanner s("(hear 12 (p \"Team\\\"A\" 4 goalie) \"say it\")");
    long cycle = 0;
    int unum = 0;
    std::string_view team;
    std::string_view text;
    ASSERT_TRUE(s.skip('('));
    ASSERT_TRUE(s.skip("hear"));
    ASSERT_TRUE(s.integer(cycle));
    ASSERT_TRUE(s.skip('('));
    EXPECT_EQ("p", s.token());
    ASSERT_TRUE(s.quoted(team));
    ASSERT_TRUE(s.integer(unum));
    EXPECT_EQ("goalie", s.token());
    ASSERT_TRUE(s.skip(')'));
    ASSERT_TRUE(s.quoted(text));
    EXPECT_TRUE(s.skip(')'));
    EXPECT_TRUE(s.atEnd());

    EXPECT_EQ(12, cycle);
    EXPECT_EQ(4, unum);
    EXPECT_EQ("Team\\\"A", team);
    EXPECT_EQ("say it", text);
    std::string unescaped;
    tulk::appendUnescaped(team, '"', unescaped);
    EXPECT_EQ("Team\"A", unescaped);
}

// The scanner reads short unsigned numbers by a quicker path than the
// general conversion; both must take and refuse the same tokens, whatever
// follows them and whatever the integer type.
TEST(SexpScannerTest, IntegersReadAsTheirWholeTokenReads)
{
    const char * const tokens[] = {
        "0",          "7",  "007", "42", "999999999", "1000000000", "2147483647", "2147483648",
        "4294967298", "+5", "-5",  "5x", "5.0",       "1e3",        "x",          "-"};
    const char * const followers[] = {"", ")", " 3", "(", "\""};
    for (const char * token : tokens) {
        for (const char * follower : followers) {
            const std::string text = std::string(" ") + token + follower;
            const std::string_view whole(token);
            int expected_int = -99;
            long long expected_wide = -99;
            unsigned char expected_small = 99;
            const bool int_ok = tulk::parseInteger(whole, expected_int);
            const bool wide_ok = tulk::parseInteger(whole, expected_wide);
            const bool small_ok = tulk::parseInteger(whole, expected_small);

            int read_int = -99;
            long long read_wide = -99;
            unsigned char read_small = 99;
            EXPECT_EQ(int_ok, SexpScanner(text.c_str()).integer(read_int)) << text;
            EXPECT_EQ(wide_ok, SexpScanner(text.c_str()).integer(read_wide)) << text;
            EXPECT_EQ(small_ok, SexpScanner(text.c_str()).integer(read_small)) << text;
            EXPECT_EQ(expected_int, read_int) << text;
            EXPECT_EQ(expected_wide, read_wide) << text;
            EXPECT_EQ(expected_small, read_small) << text;

            SexpScanner after(text.c_str());
            if (after.integer(read_wide)) {
                EXPECT_EQ(follower, after.rest()) << text;
            }
        }
    }
}

TEST(SexpScannerTest, FailedReadsLeaveThePositionAndNeverPassTheEnd)
{
    const std::string text = "(ok 99999999999 \"open";
    // The range ends before the quote, so even the quote is out of reach.
    SexpScanner s(text.data(), text.data() + text.size() - 5);
    ASSERT_TRUE(s.skip('('));
    EXPECT_FALSE(s.skip("o"));
    EXPECT_TRUE(s.skip("ok"));
    const char * before = s.pos();
    int value = 5;
    EXPECT_FALSE(s.integer(value));
    EXPECT_EQ(5, value);
    EXPECT_EQ(before, s.pos());
    long long wide = 0;
    EXPECT_TRUE(s.integer(wide));
    EXPECT_EQ(99999999999LL, wide);
    std::string_view body;
    EXPECT_FALSE(s.quoted(body));
    EXPECT_EQ("", s.token());
    EXPECT_TRUE(s.atEnd());

    SexpScanner unclosed("\"abc\\\"");
    EXPECT_FALSE(unclosed.quoted(body));
    EXPECT_EQ("\"abc\\\"", unclosed.word());

    SexpScanner none(nullptr);
    EXPECT_TRUE(none.atEnd());
    EXPECT_FALSE(none.skip('('));
}

TEST(SexpScannerTest, UntilStopsAtTheCharacterOrTheEnd)
{
    SexpScanner s("kick_in_l) rest");
    EXPECT_EQ("kick_in_l", s.until(')'));
    EXPECT_TRUE(s.skip(')'));
    EXPECT_EQ(" rest", s.until(')'));
    EXPECT_TRUE(s.atEnd());
}

}  // namespace
