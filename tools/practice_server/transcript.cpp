/*
 * Writes the run to a text file as it happens. Each datagram becomes a header() line and a body()
 * line, numbered separately for each direction. body() and section() flush, so the records written
 * so far reach the file even if the process ends early. Times come from the steady clock, which a
 * change of the system time does not move.
 */
#include "transcript.h"

#include <cstdio>

namespace practice {

std::string printable(const std::string & text)
{
    std::string out;
    std::string::size_type n = text.size();
    // Drops one closing zero byte only; any other shows up as \x00.
    if (n > 0 && text[n - 1] == '\0') {
        --n;
    }
    for (std::string::size_type i = 0; i < n; ++i) {
        // Plain char may be signed; without the conversion a byte such as E9 could turn negative
        // and print as more than two digits. A newline becomes \x0A, which keeps each datagram on
        // one line.
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 32 && c < 127) {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof(buf), "\\x%02X", c);
            out += buf;
        }
    }
    return out;
}

Transcript::Transcript(const std::string & path) : M_start(std::chrono::steady_clock::now())
{
    // A failed open throws nothing here; the caller learns of it through good().
    M_file.open(path.c_str());
    M_file << "# practice_server transcript: every datagram between the server and the coach.\n"
              "#   === RECV|SENT <seq> +<seconds since start>s [<bytes>B] [[zlib <bytes>B]]\n"
              "# RECV: server to coach (with the datagram's size); SENT: coach to server;\n"
              "# then the text without its terminating zero byte. [zlib <bytes>B]: the\n"
              "# size on the wire of a compressed datagram.\n"
              "# === TYPES: the true player types of both teams from then on.\n";
}

void Transcript::header(const char * direction, long seq, size_t bytes, size_t zlib_bytes)
{
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - M_start).count();
    char buf[96];
    // The third datagram after 1.5 seconds with 200 bytes reads "=== RECV 000003 +1.500s 200B". A
    // size of 0 leaves its part out.
    std::snprintf(buf, sizeof(buf), "=== %s %06ld +%.3fs", direction, seq, secs);
    M_file << buf;
    if (bytes != 0) {
        M_file << ' ' << bytes << 'B';
    }
    if (zlib_bytes != 0) {
        M_file << " [zlib " << zlib_bytes << "B]";
    }
    M_file << '\n';
}

void Transcript::body(const std::string & text)
{
    M_file << printable(text) << '\n';
    M_file.flush();
}

void Transcript::recordToCoach(const std::string & text, size_t bytes, size_t zlib_bytes)
{
    header("RECV", ++M_to_coach, bytes, zlib_bytes);
    body(text);
}

void Transcript::recordFromCoach(const std::string & text, size_t zlib_bytes)
{
    header("SENT", ++M_from_coach, 0, zlib_bytes);
    body(text);
}

void Transcript::section(const std::string & title, const std::string & text)
{
    M_file << "=== " << title << '\n' << text;
    // Adds the line end only when it is missing, so the next header starts on its own line.
    if (!text.empty() && text.back() != '\n') {
        M_file << '\n';
    }
    M_file.flush();
}

}  // namespace practice
