/*
 * Pins down the parsers for a say-message item made of one digit n followed by n characters.
 * parse() returns the characters consumed, n + 1, and puts the text with its sender into the
 * AudioMemory that the parser shares with the test. A result of 0 means the header belongs to
 * another parser and -1 means the text is too short; neither adds a message.
 */
#include <tulk/common/free_message_parser.h>

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace tulk {
namespace {

class FreeMessageParserTest : public testing::Test {
protected:
    FreeMessageParserTest() : memory(std::make_shared<AudioMemory>()), now(33, 2) {}

    std::shared_ptr<AudioMemory> memory;
    GameTime now;
};

TEST_F(FreeMessageParserTest, HeaderIsTheDigitOfTheLength)
{
    EXPECT_EQ('1', FreeMessageParser<1>::sheader());
    EXPECT_EQ(2, FreeMessageParser<1>::slength());
    EXPECT_EQ('9', FreeMessageParser<9>::sheader());
    EXPECT_EQ(10, FreeMessageParser<9>::slength());
    EXPECT_EQ('5', FreeMessageParser<5>(memory).header());
}

TEST_F(FreeMessageParserTest, TakesExactlyNCharactersOfAnyKind)
{
    FreeMessageParser<3> parser(memory);
    EXPECT_EQ(4, parser.parse(7, 0.0, "3abcdef", now));
    // The same cycle as the call before, so this message is appended to the first one. Both calls
    // return 4, the header plus three characters; the "def" left over from the first input is not
    // consumed.
    EXPECT_EQ(4, parser.parse(8, 0.0, "3b00", now));
    ASSERT_EQ(2u, memory->freeMessage().size());
    EXPECT_EQ(7, memory->freeMessage()[0].sender_);
    EXPECT_EQ("abc", memory->freeMessage()[0].message_);
    EXPECT_EQ("b00", memory->freeMessage()[1].message_);
    EXPECT_EQ(now, memory->freeMessageTime());
}

TEST_F(FreeMessageParserTest, EveryLengthFromOneToNine)
{
    // The leading 9 is only a placeholder: the loop swaps it for the digit n. For n = 3 the item
    // is "3(a.b+c-d)x*y/z?<>_", parse() returns 4 and "(a." is stored.
    const std::string text = "9(a.b+c-d)x*y/z?<>_";
    std::shared_ptr<SayMessageParser> parsers[] = {
        std::make_shared<FreeMessageParser<1>>(memory),
        std::make_shared<FreeMessageParser<2>>(memory),
        std::make_shared<FreeMessageParser<3>>(memory),
        std::make_shared<FreeMessageParser<4>>(memory),
        std::make_shared<FreeMessageParser<5>>(memory),
        std::make_shared<FreeMessageParser<6>>(memory),
        std::make_shared<FreeMessageParser<7>>(memory),
        std::make_shared<FreeMessageParser<8>>(memory),
        std::make_shared<FreeMessageParser<9>>(memory),
    };
    for (int n = 1; n <= 9; ++n) {
        const std::string item = std::to_string(n) + text.substr(1);
        EXPECT_EQ(n + 1, parsers[n - 1]->parse(2, 0.0, item.c_str(), now));
        EXPECT_EQ(text.substr(1, n), memory->freeMessage().back().message_);
    }
}

TEST_F(FreeMessageParserTest, ForeignHeaderIsLeftAlone)
{
    FreeMessageParser<2> parser(memory);
    EXPECT_EQ(0, parser.parse(1, 0.0, "3abc", now));
    EXPECT_TRUE(memory->freeMessage().empty());
}

TEST_F(FreeMessageParserTest, ShortTextIsReportedAndNotStored)
{
    FreeMessageParser<5> parser(memory);
    testing::internal::CaptureStderr();
    EXPECT_EQ(-1, parser.parse(1, 0.0, "5ab", now));
    EXPECT_EQ(-1, parser.parse(1, 0.0, "5", now));
    // The number printed after the name is masked, with or without a space before it, so the
    // comparison does not depend on its value.
    const std::string err =
        std::regex_replace(testing::internal::GetCapturedStderr(),
                           std::regex("free_message_parser: ?[0-9]+"), "free_message_parser:#");
    EXPECT_EQ(
        "free_message_parser:# FreeMessageParser: Illegal message length."
        " message=ab must be length 5\n"
        "free_message_parser:# FreeMessageParser: Illegal message length."
        " message= must be length 5\n",
        err);
    EXPECT_TRUE(memory->freeMessage().empty());
    // The time still has its initial value, so a failed parse leaves the time stamp alone as well.
    EXPECT_EQ(GameTime(0, 0), memory->freeMessageTime());
}

}  // namespace
}  // namespace tulk
