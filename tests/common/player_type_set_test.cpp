#include <tulk/common/player_type.h>

#include <tulk/common/player_param.h>
#include <tulk/common/server_param.h>

#include "server_messages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

using tulk::PlayerParam;
using tulk::PlayerType;
using tulk::PlayerTypeSet;
using tulk::ServerParam;

// The set is process-wide and only grows, so each test here follows it
// through one whole life: defaults, server messages, then the types.

TEST(PlayerTypeSet, FollowsTheServerMessagesOfAMatch)
{
    PlayerTypeSet & set = PlayerTypeSet::instance();
    // Before any message: the default type and a reference type equal to it.
    ASSERT_EQ(1u, set.playerTypeMap().size());
    EXPECT_DOUBLE_EQ(1.2, set.get(0)->playerSpeedMax());
    EXPECT_EQ(0, set.dummyType().id());
    EXPECT_EQ(set.get(-1), &set.dummyType());

    // The server's parameters replace the default type.
    testing::internal::CaptureStderr();
    ServerParam::instance().parse(server_messages::SERVER_PARAM, 9.4);
    set.resetDefaultType(ServerParam::i());
    PlayerParam::instance().parse(server_messages::PLAYER_PARAM, 9.4);
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    ASSERT_EQ(1u, set.playerTypeMap().size());
    EXPECT_DOUBLE_EQ(1.05, set.get(0)->playerSpeedMax());
    EXPECT_DOUBLE_EQ(0.1, set.get(0)->kickRand());
    EXPECT_DOUBLE_EQ(1.05, set.dummyType().playerSpeedMax());

    // A type id the server cannot have takes no place in the set.
    testing::internal::CaptureStderr();
    set.insert(PlayerType(ServerParam::i(), "(player_type (id 18)(player_decay 0.5))", 9.4));
    set.insert(PlayerType(ServerParam::i(), "(player_type (id 1000)(player_decay 0.5))", 9.4));
    EXPECT_EQ(
        "PlayerTypeSet: insert : player type id error 18\n"
        "PlayerTypeSet: insert : player type id error 1000\n",
        testing::internal::GetCapturedStderr());
    ASSERT_EQ(1u, set.playerTypeMap().size());

    // A type read from a damaged message is not kept, so the real type of
    // that id still finds its place.
    testing::internal::CaptureStderr();
    set.insert(
        PlayerType(ServerParam::i(), "(player_type (id 5)(player_decay 0.5)(kick_rand x))", 9.4));
    EXPECT_EQ("PlayerType parameter read error: (kick_rand x))\n",
              testing::internal::GetCapturedStderr());
    ASSERT_EQ(1u, set.playerTypeMap().size());

    // The types arrive one by one; the known default type stays.
    testing::internal::CaptureStderr();
    for (const char * msg : server_messages::PLAYER_TYPES) {
        set.insert(PlayerType(ServerParam::i(), msg, 9.4));
    }
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    ASSERT_EQ(18u, set.playerTypeMap().size());
    EXPECT_DOUBLE_EQ(0.0, set.get(0)->extraStamina());
    EXPECT_DOUBLE_EQ(0.362655, set.get(1)->playerDecay());

    // Complete: the reference type is the fastest, ties broken by the
    // quickest to top speed and then by the lowest id.
    const PlayerType & dummy = set.dummyType();
    for (const auto & entry : set.playerTypeMap()) {
        const PlayerType & type = entry.second;
        EXPECT_LE(type.playerSpeedMax(), dummy.playerSpeedMax() + 0.01);
        if (std::fabs(type.playerSpeedMax() - dummy.playerSpeedMax()) < 0.01) {
            EXPECT_GE(type.cyclesToReachMaxSpeed(), dummy.cyclesToReachMaxSpeed());
        }
    }
    EXPECT_NE(0.5, set.get(5)->playerDecay());
    EXPECT_EQ(dummy.toStr(), set.get(dummy.id())->toStr());
    EXPECT_EQ(&dummy, set.get(-1));

    // Full: a further type is refused.
    testing::internal::CaptureStderr();
    set.insert(PlayerType(ServerParam::i(), "(player_type (id 17)(player_decay 0.5))", 9.4));
    EXPECT_EQ("player types over flow\n", testing::internal::GetCapturedStderr());
    EXPECT_EQ(18u, set.playerTypeMap().size());

    // Unknown ids give null.
    testing::internal::CaptureStderr();
    EXPECT_EQ(nullptr, set.get(18));
    EXPECT_EQ(nullptr, set.get(-2));
    EXPECT_EQ(
        "PlayerTypeSet: get : player type id error 18\n"
        "PlayerTypeSet: get : player type id error -2\n",
        testing::internal::GetCapturedStderr());

    // New server parameters still reach the default type, and the reference
    // type stays the fastest of the complete set.
    const std::string fastest = dummy.toStr();
    testing::internal::CaptureStderr();
    ServerParam::instance().parse("(server_param (kickable_margin 0.8))", 9.4);
    set.resetDefaultType(ServerParam::i());
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    EXPECT_DOUBLE_EQ(0.8, set.get(0)->kickableMargin());
    EXPECT_EQ(fastest, set.dummyType().toStr());
}

TEST(PlayerTypeSet, PrintListsEveryType)
{
    PlayerTypeSet & set = PlayerTypeSet::instance();
    std::ostringstream os;
    set.print(os);
    EXPECT_EQ(0u, os.str().find("All Player Types: 18\nplayer_type id : 0\n"));
    EXPECT_NE(std::string::npos, os.str().find("player_type id : 17\n"));
}

TEST(PlayerTypeSet, HoldsAtMostItsSizeWhateverTheAnnouncedCount)
{
    PlayerTypeSet & set = PlayerTypeSet::instance();
    testing::internal::CaptureStderr();
    PlayerParam::instance().parse("(player_param (player_types 2147483647))", 9.4);
    for (int id = 0; id <= PlayerTypeSet::MAX_SIZE; ++id) {
        const std::string msg = "(player_type (id " + std::to_string(id) + "))";
        set.insert(PlayerType(ServerParam::i(), msg.c_str(), 9.4));
    }
    EXPECT_EQ("PlayerTypeSet: insert : player type id error 1000\n",
              testing::internal::GetCapturedStderr());
    EXPECT_EQ(static_cast<size_t>(PlayerTypeSet::MAX_SIZE), set.playerTypeMap().size());
    PlayerParam::instance().parse(server_messages::PLAYER_PARAM, 9.4);
}
