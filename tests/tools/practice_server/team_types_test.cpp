// The server's rules for one team's types: the answers to substitutions
// before and after the kick-off, and the completion of the teams at the
// first kick-off as today's match server does it.

#include "tools/practice_server/team_types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using practice::SimPlayer;
using practice::TeamTypes;
using practice::TypeLimits;

std::vector<SimPlayer> twoTeams()
{
    std::vector<SimPlayer> players;
    for (tulk::SideID side : {tulk::LEFT, tulk::RIGHT}) {
        for (int unum = 1; unum <= 11; ++unum) {
            SimPlayer p;
            p.side_ = side;
            p.unum_ = unum;
            p.goalie_ = unum == 1;
            players.push_back(p);
        }
    }
    return players;
}

TypeLimits limits(bool mult_default_type)
{
    TypeLimits l;
    l.type_count_ = 18;
    l.pt_max_ = 1;
    l.subs_max_ = 2;
    l.mult_default_type_ = mult_default_type;
    return l;
}

std::vector<int> typesOf(const std::vector<SimPlayer> & players, int first)
{
    std::vector<int> types;
    for (int i = first; i < first + 11; ++i) {
        types.push_back(players[i].type_);
    }
    return types;
}

// The requests of the shared protocol 9.4 match on server 19: the coach
// asked for type 0 nine times; the server kept one and refused the others.
TEST(TeamTypes, RefusesTheDefaultTypeOnceGivenWhenItIsLimited)
{
    std::vector<SimPlayer> players = twoTeams();
    TeamTypes team(limits(false), players, tulk::LEFT);
    const struct {
        int unum;
        int type;
        const char * refusal;
    } requests[] = {
        {9, 3, ""},
        {10, 4, ""},
        {11, 0, ""},
        {2, 0, "(warning max_of_that_type_on_field)"},
        {3, 0, "(warning max_of_that_type_on_field)"},
        {4, 3, "(warning max_of_that_type_on_field)"},
        {11, 0, ""},
        {5, 18, "(error out_of_range_player_type)"},
        {12, 5, "(warning no_such_player)"},
        {0, -1, "(error out_of_range_player_type)"},
        {1, 17, ""},
    };
    for (const auto & r : requests) {
        EXPECT_EQ(team.refusal(r.unum, r.type, false), r.refusal) << r.unum << " " << r.type;
        if (std::string(r.refusal).empty()) {
            team.give(r.unum, r.type);
        }
    }
    EXPECT_EQ(team.refusal(2, 5, true), "(warning cannot_sub_while_playon)");
    EXPECT_EQ(team.substitutions(), 0);
}

TEST(TeamTypes, AllowsTheDefaultTypeManyTimesOnOlderServers)
{
    std::vector<SimPlayer> players = twoTeams();
    TeamTypes team(limits(true), players, tulk::LEFT);
    for (int unum = 2; unum <= 11; ++unum) {
        ASSERT_EQ(team.refusal(unum, 0, false), "") << unum;
        team.give(unum, 0);
    }
    team.give(2, 5);
    EXPECT_EQ(team.refusal(3, 5, false), "(warning max_of_that_type_on_field)");
    EXPECT_TRUE(team.kickOff().empty());
    EXPECT_EQ(team.refusal(3, 0, false), "");
}

// The shared protocol 9.4 match: after 9 -> 3, 10 -> 4 and 11 -> 0 the
// server gave the goalkeeper 1 and the others 2, 5, 6, 7, 8, 9, 10; the
// other team, whose coach had given six players types, kept its goalkeeper
// on 0 and had four players completed.
TEST(TeamTypes, CompletesBothTeamsAtTheFirstKickOffAsTheRealServer)
{
    std::vector<SimPlayer> players = twoTeams();
    TeamTypes ours(limits(false), players, tulk::LEFT);
    TeamTypes theirs(limits(false), players, tulk::RIGHT);
    ours.give(9, 3);
    ours.give(10, 4);
    ours.give(11, 0);
    const int their_given[][2] = {{2, 9}, {3, 12}, {5, 5}, {6, 15}, {7, 3}, {11, 14}};
    for (const auto & g : their_given) {
        theirs.give(g[0], g[1]);
    }
    EXPECT_EQ(ours.kickOff(), std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(theirs.kickOff(), std::vector<int>({4, 8, 9, 10}));
    EXPECT_EQ(typesOf(players, 0), std::vector<int>({1, 2, 5, 6, 7, 8, 9, 10, 3, 4, 0}));
    EXPECT_EQ(typesOf(players, 11), std::vector<int>({0, 9, 12, 1, 5, 15, 3, 2, 4, 6, 14}));
    EXPECT_TRUE(ours.kickOff().empty());
}

TEST(TeamTypes, CountsSubstitutionsAndUsedTypesAfterTheKickOff)
{
    std::vector<SimPlayer> players = twoTeams();
    TeamTypes team(limits(false), players, tulk::LEFT);
    team.kickOff();
    // Types 0 to 10 are held; 2 moves from type 1 to 15, which leaves 1
    // off the field but used.
    ASSERT_EQ(team.refusal(2, 15, false), "");
    team.give(2, 15);
    EXPECT_EQ(team.refusal(3, 1, false), "(warning no_left_of_that_type)");
    EXPECT_EQ(team.refusal(3, 15, false), "(warning no_left_of_that_type)");
    ASSERT_EQ(team.refusal(3, 16, false), "");
    team.give(3, 16);
    EXPECT_EQ(team.substitutions(), 2);
    EXPECT_EQ(team.refusal(4, 17, false), "(warning no_subs_left)");
    EXPECT_EQ(team.refusal(4, 17, true), "(warning cannot_sub_while_playon)");
}

}  // namespace
