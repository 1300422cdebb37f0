/*
 * Feeds a SubstitutionTracker with change requests and with server messages as plain text, then
 * checks which request each answer is credited to and what the tracker concludes from it. Requests
 * are queued with request(), and each message goes to answer(), which returns true when it settles
 * one. A refusal names no player, so it is credited to the oldest outstanding request. An
 * acceptance names player and type, so it can match a younger request, and the older ones are then
 * given up.
 */
#include <tulk/coach/substitution_tracker.h>

#include "tests/support/recorded_match.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using tulk::SubstitutionTracker;

namespace {

// Pairs of uniform number and player type, in the order in which they are requested.
typedef std::vector<std::pair<int, int>> Requests;

// Gives "2:5 ok" for an acceptance and, for example, "2:5 no_subs_left" for a refusal; the reason
// is read only in the second case.
std::string outcomeText(const SubstitutionTracker::Outcome & o)
{
    return std::to_string(o.unum) + ":" + std::to_string(o.type) + " "
           + (o.accepted ? "ok" : o.reason);
}

// Sends the requests, then the messages; returns the outcomes the answers
// gave, in order.
std::vector<std::string> play(SubstitutionTracker & tracker, const Requests & requests,
                              const std::vector<std::string> & messages)
{
    for (const std::pair<int, int> & r : requests) {
        tracker.request(r.first, r.second);
    }
    std::vector<std::string> outcomes;
    for (const std::string & msg : messages) {
        SubstitutionTracker::Outcome outcome;
        // A message that settles no request adds no entry, so the result can be shorter than the
        // list of messages.
        if (tracker.answer(msg, outcome)) {
            outcomes.push_back(outcomeText(outcome));
        }
    }
    return outcomes;
}

}  // namespace

TEST(SubstitutionTrackerTest, RecordedAnswersGoToTheRequestsInOrder)
{
    SubstitutionTracker tracker;
    for (const std::pair<int, int> & r : recorded_match::V9_REQUESTS) {
        tracker.request(r.first, r.second);
    }
    // The notice of an accepted request comes before its acceptance.
    EXPECT_TRUE(tracker.isNoticeOfRequest(9, 3));
    EXPECT_FALSE(tracker.isNoticeOfRequest(1, 1));

    // The requests are already queued above, so play() gets none and only delivers the answers.
    const std::vector<std::string> outcomes = play(tracker, {}, recorded_match::V9_ANSWERS);
    const std::string full = " max_of_that_type_on_field";
    EXPECT_EQ((std::vector<std::string>{"9:3 ok", "10:4 ok", "11:0 ok", "2:0" + full, "3:0" + full,
                                        "6:0" + full, "4:0" + full, "5:0" + full, "7:0" + full,
                                        "8:0" + full}),
              outcomes);
    EXPECT_TRUE(tracker.outstanding().empty());
    EXPECT_EQ(10u, tracker.outcomes().size());
    // Type 0 was accepted once, for player 11, before the refusals closed it. Type 3 was only ever
    // accepted, so it stays open.
    EXPECT_TRUE(tracker.isTypeFull(0));
    EXPECT_FALSE(tracker.isTypeFull(3));
    EXPECT_FALSE(tracker.noSubstitutionsLeft());
    // The memory of a request outlives its answer: 8:0 was refused and the queue is empty. It is
    // kept per pair, so 8:3 does not count.
    EXPECT_TRUE(tracker.wasAsked(8, 0));
    EXPECT_FALSE(tracker.wasAsked(8, 3));
}

TEST(SubstitutionTrackerTest, WhatEachAnswerTeaches)
{
    // Each case starts with 2:5 and 3:6 queued, in that order; outstanding is the number still
    // unanswered after the messages.
    const struct {
        std::vector<std::string> messages;
        std::vector<std::string> outcomes;
        bool type_5_full;
        bool no_subs_left;
        size_t outstanding;
    } cases[] = {
        {{"(warning no_left_of_that_type)"}, {"2:5 no_left_of_that_type"}, true, false, 1},
        {{"(error out_of_range_player_type)"}, {"2:5 out_of_range_player_type"}, true, false, 1},
        {{"(warning no_subs_left)"}, {"2:5 no_subs_left"}, false, true, 1},
        {{"(warning cannot_sub_while_playon)", "(warning no_such_player)"},
         {"2:5 cannot_sub_while_playon", "3:6 no_such_player"},
         false,
         false,
         0},
        {{"(warning cannot_sub_while_penalty_shootouts)"},
         {"2:5 cannot_sub_while_penalty_shootouts"},
         false,
         false,
         1},
        // Messages that answer no request leave the queue alone.
        {{"(warning cannot_say_freeform_while_playon)", "(error illegal_command_form)",
          "(warning max_of_that_type_on_field extra)", "(ok change_player_type 2 6)",
          "(ok change_player_type 7 5)", "(change_player_type 2 5)"},
         {},
         false,
         false,
         2},
        // An acceptance of the younger request: the older one's answer was lost.
        {{"(ok change_player_type 3 6)", "(warning no_subs_left)"}, {"3:6 ok"}, false, false, 0},
    };
    for (const auto & c : cases) {
        SubstitutionTracker tracker;
        // The case with a lost answer writes to stderr; its wording is checked in
        // LostAnswersAreReported, so the text is dropped here.
        testing::internal::CaptureStderr();
        EXPECT_EQ(c.outcomes, play(tracker, {{2, 5}, {3, 6}}, c.messages)) << c.messages[0];
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(c.type_5_full, tracker.isTypeFull(5)) << c.messages[0];
        EXPECT_FALSE(tracker.isTypeFull(6)) << c.messages[0];
        // In the last case the acceptance of 3:6 empties the queue, so the no_subs_left after it
        // answers nothing and the flag stays false.
        EXPECT_EQ(c.no_subs_left, tracker.noSubstitutionsLeft()) << c.messages[0];
        EXPECT_EQ(c.outstanding, tracker.outstanding().size()) << c.messages[0];
    }
}

TEST(SubstitutionTrackerTest, LostAnswersAreReported)
{
    SubstitutionTracker tracker;
    testing::internal::CaptureStderr();
    // Accepting the youngest of three requests gives up both older ones. They produce no outcome,
    // only one line each on stderr, oldest first.
    EXPECT_EQ((std::vector<std::string>{"4:1 ok"}),
              play(tracker, {{2, 5}, {3, 6}, {4, 1}}, {"(ok change_player_type 4 1)"}));
    EXPECT_EQ(
        "substitution: no answer to (change_player_type 2 5)\n"
        "substitution: no answer to (change_player_type 3 6)\n",
        testing::internal::GetCapturedStderr());
    EXPECT_TRUE(tracker.outstanding().empty());
}

TEST(SubstitutionTrackerTest, NothingOutstandingNothingAnswered)
{
    SubstitutionTracker tracker;
    EXPECT_TRUE(play(tracker, {}, recorded_match::V9_ANSWERS).empty());
    // The recorded refusals close a type only through the request they answer; with nothing
    // queued, type 0 stays open.
    EXPECT_FALSE(tracker.isTypeFull(0));
    // Asked again after an answer: the same text answers the new request.
    EXPECT_EQ((std::vector<std::string>{"9:3 ok"}),
              play(tracker, {{9, 3}}, {"(ok change_player_type 9 3)"}));
}
