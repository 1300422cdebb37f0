// The type replay tool on small transcripts of both layouts, and on a whole
// recorded match when the shared recordings are at hand.
#include <tests/e2e/e2e_support.h>

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

namespace {

struct Outcome {
    int status;
    std::string out;
};

// Runs the tool to its end, for at most 60000 ms, and returns its exit status with the text of the
// file "out". The error output goes to its own file, so text printed there can't satisfy a search
// in Outcome::out. Both file names are fixed, so a second call with the same dir writes to the
// same paths; compare the returned copies, not the files.
Outcome replay(const e2e::ScratchDir & dir, const std::vector<std::string> & args)
{
    std::vector<std::string> argv{e2e::binary("type_replay")};
    argv.insert(argv.end(), args.begin(), args.end());
    e2e::Child child;
    EXPECT_TRUE(child.start(argv, dir / "out", dir / "err"));
    const int status = child.wait(60000);
    return Outcome{status, e2e::readFile(dir / "out")};
}

void write(const std::string & path, const std::string & text)
{
    // The temporary stream closes at the end of this statement, so the whole text is in the file
    // before the tool opens it.
    std::ofstream(path.c_str()) << text;
}

// The coach plays right; opponents 3 and 9 are announced without a type.
const char * const RECORDS =
    "=== SENT 000001 +0.1s\n(init TeamA (version 9.4))\n"
    "=== RECV 000001 +0.1s 12B\n(init r ok)\n"
    "=== RECV 000002 +0.1s 22B\n(change_player_type 3)\n"
    "=== RECV 000003 +0.1s 22B\n(change_player_type 9)\n"
    "=== RECV 000004 +0.1s 24B\n(change_player_type 4 7)\n";

}  // namespace

// True types from a header comment and from TYPES sections, the later line
// of a section overriding the earlier one.
TEST(TypeReplayTest, ReadsTrueTypesOfBothLayouts)
{
    e2e::ScratchDir dir;
    // We play right, so the true types come from the l list, whose nth entry belongs to uniform
    // number n: the third is 4 and the ninth is 16.
    write(dir / "header.txt",
          std::string("# a recorded match\n#   time 1: l [0 2 4 6 8 10 12 14 16 1 3]  "
                      "r [0 9 12 1 5 15 3 2 4 6 14]\n")
              + RECORDS);
    // The first section gives opponent 3 type 17, and the one after the records gives 16, so a
    // result of 17 would mean that the later section was not applied.
    write(dir / "sections.txt",
          std::string("=== TYPES [0, 0]\nleft 1:0 2:5 3:17 4:0 5:0 6:0 7:0 8:0 9:11 10:0 11:0 right "
                      "1:0 2:0 3:0 4:0 5:0 6:0 7:0 8:0 9:0 10:0 11:0\n")
              + RECORDS
              + "=== TYPES [120, 0]\nleft 1:0 2:5 3:16 4:0 5:0 6:0 7:0 8:0 9:11 10:0 11:0 right "
                "1:0 2:0 3:0 4:0 5:0 6:0 7:0 8:0 9:0 10:0 11:0\n");
    const struct {
        const char * file;
        const char * three;
        const char * nine;
    } cases[] = {{"header.txt", "    3    4    -1", "    9   16    -1"},
                 {"sections.txt", "    3   16    -1", "    9   11    -1"}};
    for (const auto & c : cases) {
        const Outcome r = replay(dir, {dir / c.file});
        EXPECT_EQ(0, r.status) << c.file;
        EXPECT_NE(std::string::npos, r.out.find("we play right")) << r.out;
        EXPECT_NE(std::string::npos, r.out.find(c.three)) << r.out;
        EXPECT_NE(std::string::npos, r.out.find(c.nine)) << r.out;
        EXPECT_NE(std::string::npos, r.out.find("    4    ")) << r.out;
        // The count is 2, for opponents 3 and 9: the announcement "4 7" names a type and is not
        // counted among them. The records hold no views, so no type can be determined.
        EXPECT_NE(std::string::npos,
                  r.out.find("substituted field opponents 2: determined within 300 play-on "
                             "cycles 0, over the match 0, wrong 0"))
            << r.out;
    }
}

TEST(TypeReplayTest, BadArgumentsFail)
{
    e2e::ScratchDir dir;
    // The helper also expects the start to succeed, so the 1 has to come from a tool that ran and
    // refused its arguments.
    EXPECT_EQ(1, replay(dir, {dir / "missing.txt"}).status);
    EXPECT_EQ(1, replay(dir, {}).status);
    EXPECT_EQ(1, replay(dir, {"--bogus", dir / "missing.txt"}).status);
}

// The recorded real matches: no opponent is given a wrong type.
TEST(TypeReplayTest, RecordedMatchesHaveNoWrongType)
{
    // GTEST_SKIP returns from the test, so the first recording that is missing also ends the loop.
    for (const char * name : {"real-match-sync-v9.txt", "real-match-sync-v18.txt"}) {
        const std::string path = std::string(TULK_SOURCE_DIR) + "/../shared/" + name;
        if (!std::ifstream(path.c_str())) {
            GTEST_SKIP() << path << " is not at hand";
        }
        e2e::ScratchDir dir;
        const Outcome r = replay(dir, {path});
        EXPECT_EQ(0, r.status) << r.out;
        // The dot matches no line break, so "wrong 0" must stand on the same line as the count of
        // ten opponents.
        EXPECT_TRUE(
            std::regex_search(r.out, std::regex("substituted field opponents 10: .* wrong 0")))
            << r.out;
    }
}
