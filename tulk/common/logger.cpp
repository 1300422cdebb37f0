/*
 * Formats records as text lines and gathers them in one string that all loggers share, writing it
 * to the file in blocks. A record passes the accepts test, is formatted into a local array and is
 * then appended; colour overloads first turn three components into text and hand over to the
 * string version. Logging needs an open file, a clock and an enabled level beforehand, otherwise
 * records are dropped without notice. Since the buffer is shared, flushing or clearing one logger
 * affects the pending records of all.
 */
#include <tulk/common/logger.h>

#include <cstdarg>
#include <string>

namespace tulk {

namespace {

// Shared by every logger: the formatted message of a text record and the
// pending records.
char g_buffer[2048];
// Must stay defined above dlog: objects in one source file are constructed in order and destroyed
// in reverse, and dlog uses this string in both its constructor and its destructor.
std::string g_str;

// The gap to RESERVE_SIZE spares a reallocation. A text record is at most 31 + 2047 + 1 = 2079
// characters, so one that starts at the limit of 24576 ends at 26655, below 32768.
const std::string::size_type FLUSH_SIZE = 24576;
const std::string::size_type RESERVE_SIZE = 32768;

// The "#rrggbb" form of a colour given as three byte components.
struct RGB {
    // Exactly a '#', six hex digits and the terminating zero.
    char text_[8];

    RGB(char r, char g, char b)
    {
        // The casts matter where char is signed: 0xff would otherwise widen to a negative int and
        // print as ffffffff. Components 255, 128, 0 give "#ff8000".
        std::snprintf(text_, sizeof(text_), "#%02x%02x%02x", static_cast<unsigned char>(r),
                      static_cast<unsigned char>(g), static_cast<unsigned char>(b));
    }
};

// Appends the numeric part of a drawing record, the colour if any and a
// line break.
void appendShape(const char * numbers, const char * color)
{
    g_str += numbers;
    if (color) {
        g_str += color;
    }
    g_str += '\n';
}

}  // namespace

Logger dlog;

Logger::Logger() : M_time(nullptr), M_fout(nullptr), M_flags(0)
{
    g_str.reserve(RESERVE_SIZE);
    g_buffer[0] = '\0';
}

Logger::~Logger()
{
    if (M_fout) {
        flush();
        std::fclose(M_fout);
        M_fout = nullptr;
    }
}

void Logger::setLogFlag(const GameTime * time, std::int32_t id, bool on)
{
    // Only the pointer is kept, and the cycle is read when a record is made, so the clock must
    // outlive its use here. It is replaced even when bits are switched off.
    M_time = time;
    if (on) {
        // Bits combine: with SYSTEM (1) and SENSOR (2) on, the flags are 3, and switching SENSOR
        // off leaves 1. LEVEL_00 has no bits, so records under it are never accepted.
        M_flags |= id;
    } else {
        M_flags &= ~id;
    }
}

void Logger::open(const char * file_path)
{
    if (M_fout) {
        // Pending records belong to the old file and must be written before it closes; otherwise
        // they would turn up in the new one.
        flush();
        std::fclose(M_fout);
    }
    // If this fails, M_fout is null and later records are dropped by accepts.
    M_fout = std::fopen(file_path, "w");
}

void Logger::print(const char * msg)
{
    if (M_fout && msg) {
        // Overtakes records still waiting in the buffer; call flush first where the order in the
        // file matters.
        std::fputs(msg, M_fout);
    }
}

void Logger::flush()
{
    if (M_fout && !g_str.empty()) {
        std::fwrite(g_str.data(), 1, g_str.size(), M_fout);
        // Pushes the C library's own buffer out as well, so that records already flushed are not
        // lost if the process later crashes.
        std::fflush(M_fout);
    }
    g_str.clear();
}

void Logger::clear()
{
    g_str.clear();
}

void Logger::addText(std::int32_t id, const char * msg, ...)
{
    if (!accepts(id)) {
        return;
    }
    va_list args;
    va_start(args, msg);
    // Longer messages are cut to 2047 characters. The text is copied unchanged, so a line break
    // inside it would split the record over two lines.
    std::vsnprintf(g_buffer, sizeof(g_buffer), msg, args);
    va_end(args);

    char prefix[32];
    // Cycle 120 under level 2 with the message "kick" yields the line "120 2 T kick".
    std::snprintf(prefix, sizeof(prefix), "%ld %d T ", cycle(), id);
    g_str += prefix;
    g_str += g_buffer;
    g_str += '\n';
    if (g_str.size() > FLUSH_SIZE) {
        flush();
    }
}

void Logger::addPoint(std::int32_t id, const double & x, const double & y, const char * color)
{
    if (!accepts(id)) {
        return;
    }
    char numbers[128];
    // The trailing space separates the numbers from the colour: "120 2 p 1.5000 -3.0000 #ff0000".
    // Without a colour the line ends after that space.
    std::snprintf(numbers, sizeof(numbers), "%ld %d p %.4f %.4f ", cycle(), id, x, y);
    appendShape(numbers, color);
}

void Logger::addPoint(std::int32_t id, const double & x, const double & y, char r, char g, char b)
{
    if (accepts(id)) {
        // The temporary RGB lives until the end of this statement, so its text stays valid
        // throughout the call. The test above spares the colour formatting when the record would
        // be dropped anyway.
        addPoint(id, x, y, RGB(r, g, b).text_);
    }
}

void Logger::addLine(std::int32_t id, const double & x1, const double & y1, const double & x2,
                     const double & y2, const char * color)
{
    if (!accepts(id)) {
        return;
    }
    char numbers[128];
    std::snprintf(numbers, sizeof(numbers), "%ld %d l %.4f %.4f %.4f %.4f ", cycle(), id, x1, y1,
                  x2, y2);
    appendShape(numbers, color);
}

void Logger::addLine(std::int32_t id, const double & x1, const double & y1, const double & x2,
                     const double & y2, char r, char g, char b)
{
    if (accepts(id)) {
        addLine(id, x1, y1, x2, y2, RGB(r, g, b).text_);
    }
}

void Logger::addCircle(std::int32_t id, const double & x, const double & y, const double & radius,
                       const char * color)
{
    if (!accepts(id)) {
        return;
    }
    char numbers[128];
    std::snprintf(numbers, sizeof(numbers), "%ld %d c %.4f %.4f %.4f ", cycle(), id, x, y, radius);
    appendShape(numbers, color);
}

void Logger::addCircle(std::int32_t id, const double & x, const double & y, const double & radius,
                       char r, char g, char b)
{
    if (accepts(id)) {
        addCircle(id, x, y, radius, RGB(r, g, b).text_);
    }
}

void Logger::addRect(std::int32_t id, const double & left, const double & top,
                     const double & length, const double & width, const char * color)
{
    if (!accepts(id)) {
        return;
    }
    char numbers[128];
    std::snprintf(numbers, sizeof(numbers), "%ld %d r %.4f %.4f %.4f %.4f ", cycle(), id, left, top,
                  length, width);
    appendShape(numbers, color);
}

void Logger::addRect(std::int32_t id, const double & left, const double & top,
                     const double & length, const double & width, char r, char g, char b)
{
    if (accepts(id)) {
        addRect(id, left, top, length, width, RGB(r, g, b).text_);
    }
}

void Logger::addTriangle(std::int32_t id, const double & x1, const double & y1, const double & x2,
                         const double & y2, const double & x3, const double & y3,
                         const char * color)
{
    if (!accepts(id)) {
        return;
    }
    char numbers[128];
    std::snprintf(numbers, sizeof(numbers), "%ld %d t %.4f %.4f %.4f %.4f %.4f %.4f ", cycle(), id,
                  x1, y1, x2, y2, x3, y3);
    appendShape(numbers, color);
}

void Logger::addTriangle(std::int32_t id, const double & x1, const double & y1, const double & x2,
                         const double & y2, const double & x3, const double & y3, char r, char g,
                         char b)
{
    if (accepts(id)) {
        addTriangle(id, x1, y1, x2, y2, x3, y3, RGB(r, g, b).text_);
    }
}

void Logger::addMessage(std::int32_t id, const double & x, const double & y, const char * msg,
                        const char * color)
{
    if (!accepts(id)) {
        return;
    }
    char numbers[128];
    std::snprintf(numbers, sizeof(numbers), "%ld %d m %.4f %.4f ", cycle(), id, x, y);
    // Does not use appendShape because the colour needs a wrapper and must precede the text: "120
    // 2 m 0.0000 5.0000 (c #ff0000) ball". A null msg leaves a record with position and colour
    // only.
    g_str += numbers;
    if (color) {
        g_str += "(c ";
        g_str += color;
        g_str += ") ";
    }
    if (msg) {
        g_str += msg;
    }
    g_str += '\n';
}

void Logger::addMessage(std::int32_t id, const double & x, const double & y, const char * msg,
                        char r, char g, char b)
{
    if (accepts(id)) {
        addMessage(id, x, y, msg, RGB(r, g, b).text_);
    }
}

}  // namespace tulk
