// The practice server's parameter messages against those that today's
// public match server sent in the two recorded matches: the same keys, in
// the same order, with the same value texts, by protocol version.

#include "tools/practice_server/param_table.h"

#include "tests/support/recorded_match.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The first text of the record that begins with head; empty when none.
std::string firstReceived(const char * record, const std::string & head)
{
    const std::vector<std::string> texts = recorded_match::received(record, head);
    return texts.empty() ? "" : texts.front();
}

using practice::ParamTable;

// The keys of a named message, in order.
std::string keysOf(const std::string & message)
{
    std::string keys;
    // The search starts at 1 to pass over the parenthesis that opens the message itself.
    for (std::string::size_type pos = message.find('(', 1); pos != std::string::npos;
         pos = message.find('(', pos + 1)) {
        // The length runs up to and including the space after the key, which separates the keys in
        // the result: "(m (ab 1)(c 2))" gives "ab c ".
        keys += message.substr(pos + 1, message.find(' ', pos) - pos);
    }
    return keys;
}

// The server's parameters as they were in the recorded matches: the
// synchronous mode and the short halves.
ParamTable recordedServerParams()
{
    ParamTable params = practice::defaultServerParams();
    params.set("synch_mode", "1");
    params.set("half_time", "30");
    return params;
}

TEST(ParamTable, ServerParamAsTheRealServerSendsItByVersion)
{
    const std::string v9 = firstReceived(recorded_match::V9, "(server_param ");
    const std::string v18 = firstReceived(recorded_match::V18, "(server_param ");
    // Both records are needed, since the checks below compare with each of them.
    if (v9.empty() || v18.empty()) {
        GTEST_SKIP() << "no recorded match";
    }
    EXPECT_EQ(practice::serverParamMessage(recordedServerParams(), 9.4), v9);
    EXPECT_EQ(practice::serverParamMessage(recordedServerParams(), 18.0), v18);
    // Only the keys are compared for these two versions. 13.0 must have the key list of the 9.4
    // record and 14.0 that of the 18 record, which places the change of the list between 13.0 and
    // 14.0.
    EXPECT_EQ(keysOf(practice::serverParamMessage(recordedServerParams(), 13.0)), keysOf(v9));
    EXPECT_EQ(keysOf(practice::serverParamMessage(recordedServerParams(), 14.0)), keysOf(v18));
}

TEST(ParamTable, PlayerParamKeysComeWithTheVersionThatIntroducedThem)
{
    const std::string v9 = firstReceived(recorded_match::V9, "(player_param ");
    const std::string v18 = firstReceived(recorded_match::V18, "(player_param ");
    if (v9.empty() || v18.empty()) {
        GTEST_SKIP() << "no recorded match";
    }
    const ParamTable params = practice::defaultPlayerParams();
    EXPECT_EQ(practice::playerParamMessage(params, 9.4), v9);
    EXPECT_EQ(practice::playerParamMessage(params, 18.0), v18);
    // The versions stand on both sides of each change: allow_mult_default_type appears between
    // 11.0 and 12.0, the stretch and kick power keys between 13.0 and 14.0. The stretch flag
    // stands for both of the latter keys, as they arrive together.
    const struct {
        double version;
        bool mult_default;
        bool stretch;
    } cases[] = {
        {8.0, false, false}, {11.0, false, false}, {12.0, true, false},
        {13.0, true, false}, {14.0, true, true},   {17.0, true, true},
    };
    for (const auto & c : cases) {
        const std::string msg = practice::playerParamMessage(params, c.version);
        // Comparing the two truth values checks presence and absence in one statement, so a key
        // sent too early fails just like one that is missing.
        EXPECT_EQ(msg.find("(allow_mult_default_type 0)") != std::string::npos, c.mult_default)
            << c.version;
        EXPECT_EQ(msg.find("(catchable_area_l_stretch_max 1.3)") != std::string::npos, c.stretch)
            << c.version;
        EXPECT_EQ(msg.find("(kick_power_rate_delta_min 0)") != std::string::npos, c.stretch)
            << c.version;
        // This key is expected at every version in the table, which also shows that the named form
        // is already in use at 8.0.
        EXPECT_NE(msg.find("(random_seed 1)"), std::string::npos) << c.version;
    }
}

TEST(ParamTable, OldVersionsGetThePositionalForm)
{
    // Without keys a value is known only by its place, so one added, dropped or moved value would
    // change the meaning of those after it. The player message is therefore compared whole.
    const ParamTable params = practice::defaultPlayerParams();
    EXPECT_EQ(practice::playerParamMessage(params, 7.0),
              "(player_param 18 3 1 0 0 0 -0.1 0.1 25 0 0 -100 -0.1 0.1 1 0 50 -0.004 -0.004)");
    const std::string server = practice::serverParamMessage(practice::defaultServerParams(), 6.0);
    // Only the first 30 characters are compared, the name and four values. The closing space is
    // part of them, so a longer number such as 0.45 would not pass for 0.4.
    EXPECT_EQ(server.compare(0, 30, "(server_param 14.02 5 0.3 0.4 "), 0) << server;
}

TEST(ParamTable, KeepsValueTextsAndAddsNamesInOrder)
{
    // The value of d holds a space and parentheses inside quotes, so the reader must not end an
    // entry at the first closing parenthesis. The quotes remain part of the text.
    ParamTable params("(p_param (b 1)(d \"x (y)\")(f 2))");
    EXPECT_EQ(params.text("d"), "\"x (y)\"");
    // An unknown name gives an empty text, not an error.
    EXPECT_EQ(params.text("missing"), "");
    // The new name c goes between b and d, in alphabetical order and not at the end, while f
    // already exists and keeps its place with the new value.
    params.set("c", 0.25);
    params.set("f", "3");
    EXPECT_EQ(params.named(18.0), "(p_param (b 1)(c 0.25)(d \"x (y)\")(f 3))");
}

}  // namespace
