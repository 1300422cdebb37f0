#include "say_items.h"

namespace practice {

std::string sayItems(const SimPlayer & speaker, const SimBall &, const std::vector<SimPlayer> &,
                     std::mt19937 & rng)
{
    static const char * const words[] = { "w", "3abc", "1x", "ww" };
    (void)speaker;
    return words[std::uniform_int_distribution<int>(0, 3)(rng)];
}

}
