// Reading recorded matches of both layouts: the records and the true types.
#include "tools/type_replay/transcript.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

replay::Transcript read(const std::string & text)
{
    std::istringstream in(text);
    return replay::readTranscript(in);
}

}  // namespace

TEST(TranscriptTest, RecordsKeepDirectionAndText)
{
    const replay::Transcript t = read(
        "# header\n=== SENT 000001 +0.1s\n(init A (version 18))\n"
        "=== RECV 000001 +0.1s 12B\n(init l ok)\nstray line\n");
    ASSERT_EQ(2u, t.records.size());
    EXPECT_FALSE(t.records[0].from_server);
    EXPECT_EQ("(init A (version 18))", t.records[0].text);
    EXPECT_TRUE(t.records[1].from_server);
    EXPECT_EQ("(init l ok)", t.records[1].text);
    EXPECT_EQ(-1, t.trueType(true, 2, 0));
}

// The last line given at or before a cycle counts, the first one before it.
TEST(TranscriptTest, TrueTypesOfBothLayouts)
{
    const replay::Transcript header = read(
        "#   time 1: l [0 5 4 6 8 10 12 14 16 1 3]  r [0 9 12 1 5 15 3 2 4 6 14]\n"
        "#   time 200: l [0 5 4 6 8 10 12 14 16 1 3]  r [0 9 12 1 5 15 3 2 4 6 17]\n");
    const replay::Transcript sections = read(
        "=== TYPES [0, 0]\nleft 1:0 2:5 right 1:0 3:7 11:14\n"
        "=== RECV 000001 +0.1s 12B\n(init l ok)\n"
        "=== TYPES [200, 0]\nleft 1:0 2:5 right 1:0 3:7 11:17 12:4 x:1\n");
    for (const replay::Transcript * t : {&header, &sections}) {
        EXPECT_EQ(14, t->trueType(false, 11, 0));
        EXPECT_EQ(14, t->trueType(false, 11, 199));
        EXPECT_EQ(17, t->trueType(false, 11, 200));
        EXPECT_EQ(5, t->trueType(true, 2, 600));
        EXPECT_EQ(-1, t->trueType(true, 12, 600));
    }
    EXPECT_EQ(-1, sections.trueType(false, 5, 0));  // not named in the section
    EXPECT_EQ(1u, sections.records.size());
}

// A damaged types line names nobody it cannot read; nothing is thrown.
TEST(TranscriptTest, DamagedTypesLines)
{
    const replay::Transcript t = read("#   time x: l [0 2 junk  r [\n=== TYPES [\n\n");
    ASSERT_EQ(2u, t.types.size());
    EXPECT_EQ(-1, t.trueType(false, 1, 0));
}
