/*
 * Follows coach options from their defaults, through registration, to the values set by a command
 * line or a configuration text. createParamMap() ties the fields of a CoachConfig to a ParamMap; a
 * parser then writes through the map, and the results are read back with the getters of the same
 * config. The map has to be filled before parse() is called. Each test, and each port tried, uses
 * a fresh config, so no value carries over.
 */
#include <tulk/coach/coach_config.h>

#include <tulk/param/cmd_line_parser.h>
#include <tulk/param/conf_file_parser.h>
#include <tulk/param/param_map.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

using namespace tulk;

TEST(CoachConfigTest, Defaults)
{
    const CoachConfig c;
    EXPECT_EQ("TAMBER_base", c.teamName());
    EXPECT_DOUBLE_EQ(9.4, c.version());
    EXPECT_EQ("Coach_base", c.coachName());
    EXPECT_FALSE(c.useCoachName());
    EXPECT_EQ(50, c.intervalMSec());
    EXPECT_EQ(5, c.serverWaitSeconds());
    EXPECT_EQ("localhost", c.host());
    EXPECT_EQ(6002, c.port());
    EXPECT_EQ(-1, c.compression());
    EXPECT_TRUE(c.useEye());
    EXPECT_TRUE(c.hearSay());
    EXPECT_TRUE(c.analyzePlayerType());
    EXPECT_TRUE(c.useAdvise());
    EXPECT_TRUE(c.useFreeform());
    EXPECT_TRUE(c.useHetero());
    EXPECT_FALSE(c.useTeamGraphic());
    EXPECT_EQ(32, c.maxTeamGraphicPerCycle());
    EXPECT_EQ("", c.teamGraphicFile());
    EXPECT_EQ("/tmp", c.logDir());
    EXPECT_EQ(".log", c.logExt());
    // With no option given, the debug switches are all off, the general one included.
    const bool switches[] = {c.debug(),       c.debugSystem(),    c.debugSensor(), c.debugWorld(),
                             c.debugAction(), c.debugIntercept(), c.debugKick(),   c.debugDribble(),
                             c.debugPass(),   c.debugCross(),     c.debugShoot(),  c.debugClear(),
                             c.debugTeam(),   c.debugRole()};
    for (bool on : switches) {
        EXPECT_FALSE(on);
    }
}

TEST(CoachConfigTest, RegistersEveryOptionInOrder)
{
    CoachConfig c;
    ParamMap map("Coach options");
    c.createParamMap(map);

    const char * const names[] = {"team_name",
                                  "version",
                                  "coach_name",
                                  "use_coach_name",
                                  "interval_msec",
                                  "server_wait_seconds",
                                  "host",
                                  "port",
                                  "compression",
                                  "use_eye",
                                  "hear_say",
                                  "analyze_player_type",
                                  "use_advise",
                                  "use_freeform",
                                  "use_hetero",
                                  "use_team_graphic",
                                  "max_team_graphic_per_cycle",
                                  "team_graphic_file",
                                  "log_dir",
                                  "log_ext",
                                  "debug",
                                  "debug_system",
                                  "debug_sensor",
                                  "debug_world",
                                  "debug_action",
                                  "debug_intercept",
                                  "debug_kick",
                                  "debug_dribble",
                                  "debug_pass",
                                  "debug_cross",
                                  "debug_shoot",
                                  "debug_clear",
                                  "debug_team",
                                  "debug_role"};
    // The loop below indexes names by position in the map, so a size mismatch must stop the test
    // here; a longer map would read past the array.
    ASSERT_EQ(sizeof(names) / sizeof(names[0]), map.parameters().size());
    for (std::size_t i = 0; i < map.parameters().size(); ++i) {
        const ParamMap::ParamPtr & p = map.parameters()[i];
        EXPECT_EQ(names[i], p->longName());
        EXPECT_EQ("", p->description());
        // compare() gives 0 when the first five characters are "debug", so "debug" and
        // "debug_kick" must be switches and "use_eye" must not. An on/off option such as use_eye
        // therefore takes a value on the command line.
        EXPECT_EQ(std::string(names[i]).compare(0, 5, "debug") == 0, p->isSwitch()) << names[i];
    }
    EXPECT_EQ("team_name", map.findShortName("t")->longName());
    EXPECT_EQ("version", map.findShortName("v")->longName());
    EXPECT_EQ("host", map.findShortName("h")->longName());
    // Just t, v and h are taken as short names, and -h means the host, not help.
    EXPECT_EQ(3u, map.shortNameMap().size());
}

TEST(CoachConfigTest, HelpShowsDefaults)
{
    CoachConfig c;
    ParamMap map("Coach options");
    c.createParamMap(map);
    std::ostringstream os;
    map.printHelp(os, true);
    const std::string help = os.str();
    // Position 0 means that the help starts with exactly this text, so the title and the order of
    // registration are checked too. Further down, a valued option shows "true" where a switch
    // shows "off".
    EXPECT_EQ(0u, help.find("Coach options:\n"
                            "    --team_name [ -t ] <Value> : (DefaultValue=\"TAMBER_base\")\n"
                            "    --version [ -v ] <Value> : (DefaultValue=\"9.4\")\n"));
    EXPECT_NE(std::string::npos, help.find("    --use_eye <Value> : (DefaultValue=\"true\")\n"));
    EXPECT_NE(std::string::npos, help.find("    --debug : (DefaultValue=\"off\")\n"));
}

TEST(CoachConfigTest, CommandLineSetsValuesAndSwitches)
{
    CoachConfig c;
    ParamMap map("Coach options");
    c.createParamMap(map);
    // The arguments mix the accepted forms: a short name, a value joined by "=", a value as the
    // next argument, and switches without one. --debug is followed directly by --debug_world, so a
    // switch must not swallow the next argument.
    const char * argv[] = {"coach",         "-t",        "TeamA", "--version=13", "--port",
                           "6100",          "--use_eye", "off",   "--debug",      "--debug_world",
                           "--compression", "3",         "-h",    "127.0.0.1"};
    CmdLineParser parser(sizeof(argv) / sizeof(argv[0]), argv, "");
    EXPECT_TRUE(parser.parse(map));
    EXPECT_EQ("TeamA", c.teamName());
    EXPECT_DOUBLE_EQ(13.0, c.version());
    EXPECT_EQ(6100, c.port());
    EXPECT_FALSE(c.useEye());
    EXPECT_TRUE(c.debug());
    EXPECT_TRUE(c.debugWorld());
    // The general debug switch does not turn on the single ones: --debug_system was not given and
    // stays off.
    EXPECT_FALSE(c.debugSystem());
    EXPECT_EQ(3, c.compression());
    EXPECT_EQ("127.0.0.1", c.host());
}

TEST(CoachConfigTest, PortOutsideTheUdpRangeIsAnInvalidValue)
{
    // Valid ports are 1 to 65535. 0 and 99999 miss that range on either side, and "-1" must also
    // be taken as the value of --port although it starts with a dash, since the report quotes it.
    for (const char * port : {"0", "99999", "-1"}) {
        CoachConfig c;
        ParamMap map("Coach options");
        c.createParamMap(map);
        const char * argv[] = {"coach", "--port", port};
        CmdLineParser parser(3, argv, "");
        testing::internal::CaptureStderr();
        EXPECT_FALSE(parser.parse(map)) << port;
        const std::string err = testing::internal::GetCapturedStderr();
        // A refused value leaves the field as it was, here the default.
        EXPECT_EQ(6002, c.port()) << port;
        // The comparison covers the beginning of the output, so further lines may follow the
        // report.
        EXPECT_EQ(0u, err.find("bad lexical cast: source type value could not be interpreted"
                               " as target  ["
                               + std::string(port) + "]\n"))
            << err;
        EXPECT_TRUE(parser.failed()) << port;
    }
}

TEST(CoachConfigTest, ConfigFileLines)
{
    const std::string path = testing::TempDir() + "coach_config_test.conf";
    {
        // The inner block closes the stream, which flushes the text to disk before the parser
        // opens the path.
        std::ofstream out(path.c_str());
        // Each line uses another form: a separator with blanks around it, one without, a lone
        // switch name, and a plain blank between name and value. Either character of ":=" works as
        // separator.
        out << "# comment\n"
               "team_name : FileTeam\n"
               "interval_msec=20\n"
               "debug_kick\n"
               "log_dir /var/log\n"
               "team_graphic_file = logos/team.xpm\n";
    }
    CoachConfig c;
    ParamMap map("Coach options");
    c.createParamMap(map);
    ConfFileParser parser(path, ":=", "");
    EXPECT_TRUE(parser.parse(map));
    // Removed before the values are compared. The check on parse() does not end the test when it
    // fails, so the temporary data is deleted in that case too.
    std::remove(path.c_str());
    EXPECT_EQ("FileTeam", c.teamName());
    EXPECT_EQ(20, c.intervalMSec());
    EXPECT_TRUE(c.debugKick());
    EXPECT_EQ("/var/log", c.logDir());
    EXPECT_EQ("logos/team.xpm", c.teamGraphicFile());
}
