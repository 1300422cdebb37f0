/*
 * Files what was heard from players into one list per kind of report, each with the game time of
 * its entries. Every setter writes a log line and passes a record to store(), so reports of one
 * kind from several senders at the same time collect side by side. A list is emptied only when the
 * next report of its own kind arrives at another time. Until then it keeps its old entries, and
 * its time is what tells a reader how old they are.
 */
#include <tulk/common/audio_memory.h>

#include <tulk/common/logger.h>

#include <algorithm>

namespace tulk {

namespace {

// Adds one report to a list that holds the reports of a single game time:
// a report of another time first empties the list.
template <typename Record>
void store(std::vector<Record> & list, GameTime & list_time, const Record & record,
           const GameTime & current)
{
    // The test is for a different time, not a later one, so a report with an earlier time also
    // empties the list. Two passes heard at one time give two entries; one heard at the next time
    // leaves a single entry.
    if (list_time != current) {
        list.clear();
    }
    // Entries are not matched by sender: a second report from the same player at the same time is
    // added after the first and does not replace it.
    list.push_back(record);
    list_time = current;
}

}  // namespace

AudioMemory::AudioMemory() : M_ball_time(-1, 0)
{
}

AudioMemory::~AudioMemory()
{
}

void AudioMemory::setBall(int sender, const Vector2D & pos, const Vector2D & vel,
                          const GameTime & current)
{
    dlog.addText(Logger::WORLD,
                 "audio_memory: set heard ball: sender=%d pos=(%.3f, %.3f) vel=(%.2f, %.2f)",
                 sender, pos.x, pos.y, vel.x, vel.y);
    store(M_ball, M_ball_time, Ball(sender, pos, vel), current);
}

void AudioMemory::setPass(int sender, int receiver, const Vector2D & pos, const GameTime & current)
{
    dlog.addText(Logger::WORLD,
                 "audio_memory: set heard pass: sender=%d receiver=%d, pos=(%.2f, %.2f)", sender,
                 receiver, pos.x, pos.y);
    store(M_pass, M_pass_time, Pass(sender, receiver, pos), current);
}

// Numbers up to 11 mean teammates and larger ones opponents, counted on from 11. The two sides
// have separate lists and times, so a report about one side leaves the other side's older entries
// in place.
void AudioMemory::setIntercept(int sender, int interceptor, int cycle, const GameTime & current)
{
    // The stored count is one less than the heard one and never negative: 5 becomes 4, while 1 and
    // 0 both become 0. The log lines show the count as heard.
    const int steps = std::max(0, cycle - 1);
    if (interceptor <= 11) {
        dlog.addText(Logger::WORLD,
                     "audio_memory: set heard teammate intercept: sender=%d unum=%d cycle=%d",
                     sender, interceptor, cycle);
        store(M_our_intercept, M_our_intercept_time, OurIntercept(sender, interceptor, steps),
              current);
    } else {
        dlog.addText(Logger::WORLD,
                     "audio_memory: set heard opponent intercept: sender=%d unum=%d cycle=%d",
                     sender, interceptor, cycle);
        // Brings the number back to the opponent's own range, so 14 is stored as 3, although the
        // log line shows 14.
        store(M_opp_intercept, M_opp_intercept_time, OppIntercept(sender, interceptor - 11, steps),
              current);
    }
}

void AudioMemory::setOpponentGoalie(int sender, const Vector2D & pos, const AngleDeg & body,
                                    const GameTime & current)
{
    dlog.addText(Logger::WORLD,
                 "audio_memory: set heard goalie: sender=%d pos=(%.2f, %.2f) body=%.1f", sender,
                 pos.x, pos.y, body.degree());
    // The goalie goes into its own list only; a reader of the M_player list does not find this
    // report there.
    store(M_goalie, M_goalie_time, Goalie(sender, pos, body), current);
}

void AudioMemory::setPlayer(int sender, int unum, const Vector2D & pos, const AngleDeg & body,
                            const GameTime & current)
{
    dlog.addText(Logger::WORLD,
                 "audio_memory: set heard player. sender=%d unum=%d pos=(%.2f, %.2f) body=%.1f",
                 sender, unum, pos.x, pos.y, body.degree());
    // unum is stored as given. Unlike setIntercept(), nothing here splits the numbers by side, so
    // the record keeps the caller's numbering.
    store(M_player, M_player_time, Player(sender, unum, pos, body), current);
}

void AudioMemory::setOffsideLine(int sender, const double & x, const GameTime & current)
{
    dlog.addText(Logger::WORLD, "audio_memory: set heard offside line. sender=%d x=%.1f", sender,
                 x);
    store(M_offside_line, M_offside_line_time, OffsideLine(sender, x), current);
}

void AudioMemory::setDefenseLine(int sender, const double & x, const GameTime & current)
{
    dlog.addText(Logger::WORLD, "audio_memory: set heard defense line. sender=%d x=%.1f", sender,
                 x);
    store(M_defense_line, M_defense_line_time, DefenseLine(sender, x), current);
}

void AudioMemory::setWaitRequest(int sender, const GameTime & current)
{
    dlog.addText(Logger::WORLD, "audio_memory: set heard wait request. sender=%d", sender);
    // The record carries nothing but the sender; its presence at a given time is the whole report.
    store(M_wait_request, M_wait_request_time, WaitRequest(sender), current);
}

void AudioMemory::setPassRequest(int sender, const Vector2D & pos, const GameTime & current)
{
    dlog.addText(Logger::WORLD, "audio_memory: set heard pass request. sender=%d pos=(%.1f %.1f)",
                 sender, pos.x, pos.y);
    // Requests to receive a pass are kept apart from the passes announced through setPass(), so
    // neither kind empties the other's list.
    store(M_pass_request, M_pass_request_time, PassRequest(sender, pos), current);
}

void AudioMemory::setStamina(int sender, const double & rate, const GameTime & current)
{
    dlog.addText(Logger::WORLD, "audio_memory: set heard stamina. sender=%d rate=%.3f", sender,
                 rate);
    // The rate is stored without clamping, so a decoder's error value would have to be caught
    // before this call.
    store(M_stamina, M_stamina_time, Stamina(sender, rate), current);
}

void AudioMemory::setRecovery(int sender, const double & rate, const GameTime & current)
{
    dlog.addText(Logger::WORLD, "audio_memory: set heard recovery. sender=%d rate=%.3f", sender,
                 rate);
    store(M_recovery, M_recovery_time, Recovery(sender, rate), current);
}

void AudioMemory::setDribbleTarget(int sender, const Vector2D & target, int queue_count,
                                   const GameTime & current)
{
    dlog.addText(Logger::WORLD,
                 "audio_memory: set heard dribble target. sender=%d target=(%.1f %.1f) count=%d",
                 sender, target.x, target.y, queue_count);
    store(M_dribble, M_dribble_time, Dribble(sender, target, queue_count), current);
}

void AudioMemory::setFreeMessage(int sender, const std::string & message, const GameTime & current)
{
    // The cast is needed because %d reads an int from the variable arguments, while length()
    // returns a wider unsigned type on common platforms.
    dlog.addText(Logger::SENSOR, "FreeMessageParser::parse() success! length=%d",
                 static_cast<int>(message.length()));
    // %s stops at the first null character, so a message containing one is logged in part but
    // stored whole.
    dlog.addText(Logger::WORLD, "audio_memory: set heard free message. sender=%d message=[%s]",
                 sender, message.c_str());
    store(M_free_message, M_free_message_time, FreeMessage(sender, message), current);
}

}  // namespace tulk
