/*
 * Exercises the table that ties message keys to plain variables. bindKey() enters the address of a
 * field in a ParamMap, namedForm() prints the map, and readParamMessage() fills the fields, by key
 * at version 8.0 and through the caller's reader at 7.0. The last test covers takeField(), which
 * copies a record value only if a check accepts it.
 */
#include <tulk/common/param_table.h>

#include <tulk/param/param_map.h>
#include <tulk/param/rcss_param_parser.h>

#include <gtest/gtest.h>

#include <istream>
#include <string>

using namespace tulk;

namespace {

// A set of one of each kind of row.
struct Fields {
    double real = 1.5;
    int count = 2;
    bool flag = true;
    bool on = false;
    std::string text = "a b";
    double derived = 0.0;
};

void bindAll(ParamMap & map, Fields & f)
{
    bindKey(map, "real", &f.real);
    bindKey(map, "count", &f.count);
    bindKey(map, "flag", &f.flag);
    bindKey(map, OnOff{"on"}, &f.on);
    bindKey(map, "text", &f.text);
    // A null key makes no entry: the field is missing from the named form, and "(derived 3)" in a
    // message leaves it at 0.0.
    bindKey(map, nullptr, &f.derived);
}

bool readQuietly(const char * msg, double version, ParamMap & map, Fields & f)
{
    testing::internal::CaptureStderr();
    // The reader fixes the positional order, count before real. && stops at the first value that
    // fails, and what was read before it stays in the field.
    const bool result = readParamMessage(msg, version, map, [&f](std::istream & is) {
        return readPositionalField(is, f.count) && readPositionalField(is, f.real);
    });
    testing::internal::GetCapturedStderr();
    return result;
}

}  // namespace

TEST(ParamTable, NamedFormListsEveryKeyAlphabeticallyByKind)
{
    ParamMap map("set");
    Fields f;
    bindAll(map, f);
    EXPECT_EQ("(set (count 2)(flag true)(on off)(real 1.5)(text \"a b\"))", namedForm(map));
}

TEST(ParamTable, NamedMessageGoesThroughTheKeys)
{
    ParamMap map("set");
    Fields f;
    bindAll(map, f);
    EXPECT_TRUE(readQuietly("(set (on on)(count 7)(derived 3))", 8.0, map, f));
    EXPECT_TRUE(f.on);
    EXPECT_EQ(7, f.count);
    EXPECT_DOUBLE_EQ(0.0, f.derived);
}

TEST(ParamTable, PositionalMessageNeedsEveryValueAndTheClosingParenthesis)
{
    struct Case {
        const char * msg;
        bool result;
        int count;
        double real;
    };
    // In "(set 4 2.5" both values are stored, but the missing parenthesis makes the result false.
    // In "(set 4 x)" count becomes 4 and real keeps its default 1.5.
    const Case cases[] = {
        {"(set 4 2.5)", true, 4, 2.5}, {"(set 4 2.5", false, 4, 2.5}, {"(set 4 x)", false, 4, 1.5},
        {"(set)", false, 2, 1.5},      {nullptr, false, 2, 1.5},
    };
    for (const Case & c : cases) {
        ParamMap map("set");
        Fields f;
        bindAll(map, f);
        // Streaming a null char pointer is undefined, so the null case is given a name for the
        // failure text.
        EXPECT_EQ(c.result, readQuietly(c.msg, 7.0, map, f)) << (c.msg ? c.msg : "null");
        EXPECT_EQ(c.count, f.count) << (c.msg ? c.msg : "null");
        EXPECT_DOUBLE_EQ(c.real, f.real) << (c.msg ? c.msg : "null");
    }
}

TEST(ParamTable, RecordValueIsTakenOnlyWhenTheCheckAcceptsIt)
{
    struct Case {
        double stored;
        bool (*check)(const double &);
        double expected;
    };
    const Case cases[] = {
        {-2.0, always<double>, -2.0}, {2.0, never<double>, 9.0},  {-2.0, isSmall, -2.0},
        {-1000.0, isSmall, 9.0},      {0.0, isPositive, 9.0},     {0.0, isNonNegative, 0.0},
        {-0.5, isNonNegative, 9.0},   {999.0, isPositive, 999.0},
    };
    for (const Case & c : cases) {
        rcg::Int32 field = 0;
        rcg::putField(field, c.stored);
        // No case stores 9.0, so finding it afterwards means that the check rejected the value.
        double value = 9.0;
        takeField(field, value, c.check);
        EXPECT_DOUBLE_EQ(c.expected, value) << c.stored;
    }
}
