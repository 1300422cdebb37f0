// Fuzzes the coach's whole message dispatch without a socket: the bytes cut
// at zero bytes are the datagrams of one conversation, handed one by one to
// the sample coach, which parses them, decides and answers as it does in a
// match (its commands go nowhere, the client has no connection). One coach
// hears many conversations in a row, as in a long match; a fresh one takes
// over every few thousand inputs.
#include "fuzz_input.h"

#include "sample/sample_coach.h"

#include <tulk/common/basic_client.h>

#include <memory>

using namespace tulk;

namespace {

// A coach with the program's options and a client without a connection.
struct Coach {
    Coach()
    {
        const char * const argv[] = {"sample_coach", "--team_name", "TeamA", "--use_team_graphic",
                                     "on"};
        coach.init(&client, 5, argv);
    }
    BasicClient client;
    SampleCoach coach;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t * data, std::size_t size)
{
    static std::unique_ptr<Coach> current;
    static int count = 0;
    if (!current || ++count % 4096 == 0) {
        current.reset(new Coach());
    }
    const std::string text = fuzz::asText(data, size);
    current->client.setServerAlive(true);
    for (std::size_t pos = 0; pos < text.size() && current->client.isServerAlive();) {
        const char * msg = text.c_str() + pos;
        current->coach.handleDatagram(msg);
        pos += std::char_traits<char>::length(msg) + 1;
    }
    return 0;
}
