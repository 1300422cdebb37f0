// What happened in one practice match, gathered from the practice server's
// transcript (every datagram, the true player types) and the coach's
// standard output (the cycle at which it determined each opponent's type):
// the substitutions the coach asked for and what became of them, each
// opponent's true types, determined types and announced types over time,
// the play modes and the score.
#ifndef MATCH_REPORT_MATCH_RECORD_H
#define MATCH_REPORT_MATCH_RECORD_H

#include <array>
#include <istream>
#include <string>
#include <vector>

namespace report {

// One change_player_type request of the coach and the server's answer.
struct Substitution {
    enum Outcome { Unanswered, Given, Refused };

    long cycle_ = 0;
    int unum_ = 0;
    int type_ = 0;
    Outcome outcome_ = Unanswered;
    std::string reply_;     // the refusal, e.g. "(warning no_subs_left)"
    bool noticed_ = false;  // the server's notice of the change came
};

// A type from a cycle on.
struct TypeAt {
    long cycle_;
    int type_;
};

struct Opponent {
    std::vector<TypeAt> true_types_;  // the first entry is the type at the start
    std::vector<TypeAt> determined_;  // every determination of the coach
    std::vector<TypeAt> announced_;   // every change in what the coach told its players
};

struct PlayModeChange {
    long cycle_;
    std::string mode_;
};

struct MatchRecord {
    std::string our_team_;
    std::string their_team_;
    char our_side_ = '?';  // 'l' or 'r' from the init reply
    long last_cycle_ = 0;
    std::vector<Substitution> substitutions_;
    // Our players whose type the server set without a request of the coach.
    std::vector<Substitution> assigned_by_server_;
    std::array<Opponent, 11> opponents_;
    std::vector<PlayModeChange> play_modes_;
    int score_left_ = 0;
    int score_right_ = 0;
    long unreadable_lines_ = 0;  // lines whose form was not understood

    char theirSide() const { return our_side_ == 'r' ? 'l' : 'r'; }
};

// Reads a practice server transcript into record. Lines it does not
// understand are counted and skipped.
void readTranscript(std::istream & in, MatchRecord * record);

// Reads the coach's standard output for its "determined opponent" lines.
void readCoachOutput(std::istream & in, MatchRecord * record);

// True for the referee's words of a goal: goal_l_N and goal_r_N.
bool isGoal(const std::string & mode);

// The opponent's true type at the cycle; -1 when unknown.
int trueTypeAt(const Opponent & opponent, long cycle);

}  // namespace report

#endif
