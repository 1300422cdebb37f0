// A minimal coach of one's own on the tulk library: each cycle it looks at
// the ball, and every --report_every cycles it prints where the ball is, who
// is nearest to it, the score, and how many opponents' types the library has
// worked out. Everything else (connecting, the protocol, the world model,
// the opponent type analysis) comes from tulk::CoachAgent.
//
//   ball_watch_coach --team_name TeamA --host 127.0.0.1 --port 6002 --report_every 50
#include <tulk/coach/coach_agent.h>
#include <tulk/coach/global_object.h>
#include <tulk/common/basic_client.h>
#include <tulk/param/cmd_line_parser.h>
#include <tulk/param/param_map.h>
#include <tulk/version.h>

#include <cstdio>
#include <iostream>

namespace {

class BallWatchCoach : public tulk::CoachAgent {
protected:
    // Reads the library's options, then this coach's own.
    bool initImpl(tulk::CmdLineParser & cmd_parser) override
    {
        tulk::ParamMap my_options("Ball watch options");
        my_options.add()("report_every", "", &M_report_every, "cycles between two reports");
        if (!CoachAgent::initImpl(cmd_parser)) {
            my_options.printHelp(std::cout, true);  // the help was asked for
            return false;
        }
        cmd_parser.parse(my_options);
        if (M_report_every < 1) {
            std::cerr << "ball_watch_coach: --report_every must be at least 1" << std::endl;
            return false;
        }
        return true;
    }

    // Runs once per game time.
    void actionImpl() override
    {
        const long cycle = world().time().cycle();
        const double speed = world().ball().vel().r();
        if (speed > M_fastest) {
            M_fastest = speed;
        }
        if (cycle == M_last_report || cycle % M_report_every != 0) {
            return;
        }
        M_last_report = cycle;
        report(cycle);
    }

private:
    void report(long cycle)
    {
        const tulk::Vector2D & ball = world().ball().pos();
        const tulk::GlobalPlayerObject * nearest = world().getPlayerNearestTo(ball);
        int known = 0;
        for (int unum = 1; unum <= 11; ++unum) {
            known += world().heteroID(world().theirSide(), unum) >= 0 ? 1 : 0;
        }
        std::printf(
            "cycle %4ld: ball (%6.1f, %5.1f), fastest %.2f m/cycle, nearest %s %d,"
            " score %d-%d, opponent types known %d/11\n",
            cycle, ball.x, ball.y, M_fastest,
            nearest ? (nearest->side() == world().ourSide() ? "our" : "their") : "-",
            nearest ? nearest->unum() : 0, world().gameMode().scoreLeft(),
            world().gameMode().scoreRight(), known);
        std::fflush(stdout);
    }

    int M_report_every = 10;
    long M_last_report = -1;
    double M_fastest = 0.0;
};

BallWatchCoach agent;

}  // namespace

int main(int argc, char ** argv)
{
    std::printf("ball_watch_coach on tulk %s\n", TULK_VERSION_STRING);
    if (!tulk::BasicClient::installSignalHandlers()) {
        std::perror("ball_watch_coach: signal handlers");
        return static_cast<int>(tulk::ExitStatus::Stopped);
    }
    tulk::BasicClient client;
    if (!agent.init(&client, argc, argv)) {
        return static_cast<int>(tulk::ExitStatus::Stopped);
    }
    client.run(&agent);
    return static_cast<int>(agent.exitStatus());
}
