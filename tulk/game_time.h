// The server's time as the coach sees it: the cycle, and while the server's
// cycle counter stands still (before kick-off, after a goal, ...) the number
// of global views received in that still cycle.
#ifndef TULK_GAME_TIME_H
#define TULK_GAME_TIME_H

#include <ostream>

namespace tulk {

class GameTime {
public:
    GameTime() : M_cycle(0), M_stopped(0) {}
    GameTime(long cycle, long stopped) : M_cycle(cycle), M_stopped(stopped) {}

    long cycle() const { return M_cycle; }
    long stopped() const { return M_stopped; }

    const GameTime & assign(long cycle, long stopped)
    {
        M_cycle = cycle;
        M_stopped = stopped;
        return *this;
    }
    void setCycle(long cycle) { M_cycle = cycle; }
    void setStopped(long stopped) { M_stopped = stopped; }
    void addCycle(long n) { M_cycle += n; }
    void addStopped(long n) { M_stopped += n; }

    bool operator==(const GameTime & other) const
    {
        return M_cycle == other.M_cycle && M_stopped == other.M_stopped;
    }
    bool operator!=(const GameTime & other) const { return !(*this == other); }

private:
    long M_cycle;
    long M_stopped;
};

// Writes "[cycle, stopped]", the form every report line uses.
inline std::ostream & operator<<(std::ostream & os, const GameTime & t)
{
    return os << '[' << t.cycle() << ", " << t.stopped() << ']';
}

}  // namespace tulk

#endif
