// Report lines quote texts that came from the network, and such a text may
// hold any byte and be as long as a datagram. An Excerpt writes it so that a
// terminal shows it safely: every byte outside printable ASCII as \xNN (two
// lower-case hex digits), and a text longer than the limit cut at the limit,
// followed by a note of its whole length.
#ifndef TULK_UTIL_EXCERPT_H
#define TULK_UTIL_EXCERPT_H

#include <cstddef>
#include <ostream>
#include <string>

namespace tulk {

class Excerpt {
public:
    // Bytes of the text written before it is cut.
    static constexpr std::size_t DEFAULT_LIMIT = 200;

    // The text is referred to, not copied: it must outlive the excerpt.
    // A null text is written as nothing.
    explicit Excerpt(const char * text, std::size_t limit = DEFAULT_LIMIT);

    // Writes the escaped text, and after a cut "... (N bytes)".
    std::ostream & print(std::ostream & os) const;

private:
    const char * M_text;
    std::size_t M_limit;
};

inline std::ostream & operator<<(std::ostream & os, const Excerpt & excerpt)
{
    return excerpt.print(os);
}

}  // namespace tulk

#endif
