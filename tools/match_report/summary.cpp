/*
 * Prints a finished MatchRecord as plain text, in the order score and play modes, substitutions,
 * opponents. writeSummary() calls one writer for each section, and these share small helpers that
 * turn names, outcomes and type changes into text. The record is only read; totals such as given,
 * refused or correctly announced are counted anew while printing. Missing facts appear as "?" or
 * "-" so that the table keeps its shape.
 */
#include "summary.h"

#include <cstdio>
#include <map>
#include <string>

namespace report {

namespace {

std::string teamName(const MatchRecord & record, char side)
{
    const bool ours = side == record.our_side_;
    const std::string & name = ours ? record.our_team_ : record.their_team_;
    return (name.empty() ? std::string("?") : name) + (ours ? " (our coach)" : "");
}

// Modes worth a line of their own: goals, the half time and the end.
bool isMilestone(const std::string & mode)
{
    // Only the first 7 characters are compared for time_up, so longer modes that begin with it
    // count too.
    return isGoal(mode) || mode == "half_time" || mode.compare(0, 7, "time_up") == 0
           || mode == "time_over";
}

void writeScoreAndModes(const MatchRecord & record, std::ostream & os)
{
    os << "Match: " << teamName(record, 'l') << ' ' << record.score_left_ << " - "
       << record.score_right_ << ' ' << teamName(record, 'r') << ", " << record.last_cycle_
       << " cycles\n";
    os << "Play modes: " << record.play_modes_.size() << " changes;";
    for (const PlayModeChange & change : record.play_modes_) {
        if (isMilestone(change.mode_)) {
            os << ' ' << change.mode_ << " at " << change.cycle_ << ';';
        }
    }
    // The map sorts the modes by name, so this list is in alphabetical order and not in the order
    // of play.
    std::map<std::string, int> counts;
    for (const PlayModeChange & change : record.play_modes_) {
        ++counts[change.mode_];
    }
    os << "\n  ";
    const char * separator = "";
    for (const auto & count : counts) {
        os << separator << count.first << " x" << count.second;
        separator = ", ";
    }
    os << '\n';
}

const char * outcomeText(Substitution::Outcome outcome)
{
    switch (outcome) {
    case Substitution::Given: return "given";
    case Substitution::Refused: return "REFUSED";
    case Substitution::Unanswered: break;
    }
    // Reached for Unanswered, which leaves the switch by its break.
    return "unanswered";
}

void writeSubstitutions(const MatchRecord & record, std::ostream & os)
{
    int given = 0;
    int refused = 0;
    // Requests still unanswered show up only as the difference: 5 asked, 1 refused and 3 given
    // leave one. Types the server set by itself are listed below but are in none of these counts.
    for (const Substitution & s : record.substitutions_) {
        given += s.outcome_ == Substitution::Given ? 1 : 0;
        refused += s.outcome_ == Substitution::Refused ? 1 : 0;
    }
    os << "Substitutions: " << record.substitutions_.size() << " asked, " << refused << " refused, "
       << given << " given\n";
    for (const Substitution & s : record.substitutions_) {
        os << "  cycle " << s.cycle_ << ": player " << s.unum_ << " to type " << s.type_ << "  "
           << outcomeText(s.outcome_);
        if (!s.reply_.empty()) {
            os << ' ' << s.reply_;
        }
        os << '\n';
    }
    for (const Substitution & s : record.assigned_by_server_) {
        os << "  cycle " << s.cycle_ << ": player " << s.unum_ << " given type " << s.type_
           << " by the server, unasked\n";
    }
}

std::string changesText(const std::vector<TypeAt> & changes, std::size_t from)
{
    std::string text;
    // A start beyond the end is allowed and gives "-", as for an opponent without true types when
    // from is 1. Otherwise the text reads like "5 at 3000, 2 at 4100".
    for (std::size_t i = from; i < changes.size(); ++i) {
        text += (text.empty() ? "" : ", ") + std::to_string(changes[i].type_) + " at "
                + std::to_string(changes[i].cycle_);
    }
    return text.empty() ? "-" : text;
}

std::string padded(const std::string & text, std::size_t width)
{
    // Longer text is returned uncut and pushes the columns after it to the right. The test also
    // keeps the unsigned subtraction from wrapping round.
    return text.size() < width ? text + std::string(width - text.size(), ' ') : text;
}

void writeOpponents(const MatchRecord & record, std::ostream & os)
{
    os << "Opponents (" << teamName(record, record.theirSide())
       << "): true type, announced type, first determined\n"
          "  unum  true  announced  first determined  substituted to         determined as\n";
    int correct = 0;
    int wrong = 0;
    for (int i = 0; i < 11; ++i) {
        const Opponent & o = record.opponents_[i];
        // Both types are the last ones known, so the announcement is judged by how things stood at
        // the end of the match; -1 stands for none.
        const int truth = o.true_types_.empty() ? -1 : o.true_types_.back().type_;
        const int announced = o.announced_.empty() ? -1 : o.announced_.back().type_;
        if (announced != -1) {
            ++(announced == truth ? correct : wrong);
        }
        std::string first = "-";
        if (!o.determined_.empty()) {
            first = "cycle " + std::to_string(o.determined_.front().cycle_) + " as "
                    + std::to_string(o.determined_.front().type_);
        }
        char head[64];
        // The strings made by to_string live until the end of this statement, long enough for
        // snprintf to read them.
        std::snprintf(head, sizeof(head), "  %4d  %4s  %9s  ", i + 1,
                      truth < 0 ? "?" : std::to_string(truth).c_str(),
                      announced < 0 ? "-" : std::to_string(announced).c_str());
        // The widths 16 and 21 follow the heading line above. The true types start from entry 1
        // because entry 0 is the starting type and not a substitution.
        os << head << padded(first, 16) << "  " << padded(changesText(o.true_types_, 1), 21) << "  "
           << changesText(o.determined_, 0) << '\n';
    }
    // Each announced opponent was counted once as correct or wrong, so the rest of the 11 were not
    // announced: 7 and 2 leave 2.
    os << "  announced correctly " << correct << ", wrongly " << wrong << ", not announced "
       << 11 - correct - wrong << '\n';
}

}  // namespace

void writeSummary(const MatchRecord & record, std::ostream & os)
{
    writeScoreAndModes(record, os);
    writeSubstitutions(record, os);
    writeOpponents(record, os);
    if (record.unreadable_lines_ > 0) {
        os << "(" << record.unreadable_lines_ << " lines of the inputs were not understood)\n";
    }
}

}  // namespace report
