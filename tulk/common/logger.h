// The debug log: one line per record, stamped with the current cycle and
// the level it was written under. Text records carry formatted messages;
// drawing records describe points, lines, circles, rectangles, triangles
// and positioned messages for a log viewer. Every record is filtered by a
// bit set of enabled levels, so a disabled topic costs one bit test.
// Records collect in a shared in-memory buffer and reach the file in bulk.
// The process-wide instance is `dlog`.
#ifndef TULK_COMMON_LOGGER_H
#define TULK_COMMON_LOGGER_H

#include <tulk/game_time.h>

#include <cstdint>
#include <cstdio>

namespace tulk {

class Logger {
public:
    static constexpr std::int32_t LEVEL_00 = 0;
    static constexpr std::int32_t LEVEL_01 = 0x00000001;
    static constexpr std::int32_t LEVEL_02 = 0x00000002;
    static constexpr std::int32_t LEVEL_03 = 0x00000004;
    static constexpr std::int32_t LEVEL_04 = 0x00000008;
    static constexpr std::int32_t LEVEL_05 = 0x00000010;
    static constexpr std::int32_t LEVEL_06 = 0x00000020;
    static constexpr std::int32_t LEVEL_07 = 0x00000040;
    static constexpr std::int32_t LEVEL_08 = 0x00000080;
    static constexpr std::int32_t LEVEL_09 = 0x00000100;
    static constexpr std::int32_t LEVEL_10 = 0x00000200;
    static constexpr std::int32_t LEVEL_11 = 0x00000400;
    static constexpr std::int32_t LEVEL_12 = 0x00000800;
    static constexpr std::int32_t LEVEL_13 = 0x00001000;
    static constexpr std::int32_t LEVEL_14 = 0x00002000;
    static constexpr std::int32_t LEVEL_15 = 0x00004000;
    static constexpr std::int32_t LEVEL_16 = 0x00008000;
    static constexpr std::int32_t LEVEL_17 = 0x00010000;
    static constexpr std::int32_t LEVEL_18 = 0x00020000;
    static constexpr std::int32_t LEVEL_19 = 0x00040000;
    static constexpr std::int32_t LEVEL_20 = 0x00080000;
    static constexpr std::int32_t LEVEL_21 = 0x00100000;
    static constexpr std::int32_t LEVEL_22 = 0x00200000;
    static constexpr std::int32_t LEVEL_23 = 0x00400000;
    static constexpr std::int32_t LEVEL_24 = 0x00800000;
    static constexpr std::int32_t LEVEL_25 = 0x01000000;
    static constexpr std::int32_t LEVEL_26 = 0x02000000;
    static constexpr std::int32_t LEVEL_27 = 0x04000000;
    static constexpr std::int32_t LEVEL_28 = 0x08000000;
    static constexpr std::int32_t LEVEL_29 = 0x10000000;
    static constexpr std::int32_t LEVEL_30 = 0x20000000;
    static constexpr std::int32_t LEVEL_31 = 0x40000000;
    static constexpr std::int32_t LEVEL_32 = INT32_MIN;
    static constexpr std::int32_t LEVEL_ANY = -1;

    static constexpr std::int32_t SYSTEM = LEVEL_01;
    static constexpr std::int32_t SENSOR = LEVEL_02;
    static constexpr std::int32_t WORLD = LEVEL_03;
    static constexpr std::int32_t ACTION = LEVEL_04;
    static constexpr std::int32_t INTERCEPT = LEVEL_05;
    static constexpr std::int32_t KICK = LEVEL_06;
    static constexpr std::int32_t DRIBBLE = LEVEL_07;
    static constexpr std::int32_t PASS = LEVEL_08;
    static constexpr std::int32_t CROSS = LEVEL_09;
    static constexpr std::int32_t SHOOT = LEVEL_10;
    static constexpr std::int32_t CLEAR = LEVEL_11;
    static constexpr std::int32_t TEAM = LEVEL_12;
    static constexpr std::int32_t ROLE = LEVEL_13;

    Logger();
    ~Logger();

    Logger(const Logger &) = delete;
    Logger & operator=(const Logger &) = delete;

    // Sets the clock that stamps every record, then switches the bits of id
    // on or off.
    void setLogFlag(const GameTime * time, std::int32_t id, bool on);
    bool isLogFlag(std::int32_t id) const { return (M_flags & id) != 0; }

    // Opens (creating or truncating) the log file. A file already open is
    // flushed and closed first.
    void open(const char * file_path);
    bool isOpen() const { return M_fout != nullptr; }

    // Writes msg straight to the file, bypassing the buffer.
    void print(const char * msg);
    // Writes the pending records to the file, if one is open, and empties
    // the buffer in every case.
    void flush();
    // Drops the pending records.
    void clear();

    void addText(std::int32_t id, const char * msg, ...) __attribute__((format(printf, 3, 4)));

    void addPoint(std::int32_t id, const double & x, const double & y,
                  const char * color = nullptr);
    void addPoint(std::int32_t id, const double & x, const double & y, char r, char g, char b);

    void addLine(std::int32_t id, const double & x1, const double & y1, const double & x2,
                 const double & y2, const char * color = nullptr);
    void addLine(std::int32_t id, const double & x1, const double & y1, const double & x2,
                 const double & y2, char r, char g, char b);

    void addCircle(std::int32_t id, const double & x, const double & y, const double & radius,
                   const char * color = nullptr);
    void addCircle(std::int32_t id, const double & x, const double & y, const double & radius,
                   char r, char g, char b);

    void addRect(std::int32_t id, const double & left, const double & top, const double & length,
                 const double & width, const char * color = nullptr);
    void addRect(std::int32_t id, const double & left, const double & top, const double & length,
                 const double & width, char r, char g, char b);

    void addTriangle(std::int32_t id, const double & x1, const double & y1, const double & x2,
                     const double & y2, const double & x3, const double & y3,
                     const char * color = nullptr);
    void addTriangle(std::int32_t id, const double & x1, const double & y1, const double & x2,
                     const double & y2, const double & x3, const double & y3, char r, char g,
                     char b);

    void addMessage(std::int32_t id, const double & x, const double & y, const char * msg,
                    const char * color = nullptr);
    void addMessage(std::int32_t id, const double & x, const double & y, const char * msg, char r,
                    char g, char b);

private:
    // A record is kept only with a file open, a matching level and a clock.
    bool accepts(std::int32_t id) const
    {
        return (M_flags & id) != 0 && M_fout != nullptr && M_time != nullptr;
    }
    long cycle() const { return M_time->cycle(); }

    const GameTime * M_time;
    std::FILE * M_fout;
    std::int32_t M_flags;
};

extern Logger dlog;

}  // namespace tulk

#endif
