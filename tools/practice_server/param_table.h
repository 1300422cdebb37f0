// The server's parameter sets as it announces them to a coach: the
// "server_param" and "player_param" messages in their named form (protocol
// version 8 and later) and in their positional form (before version 8).
// The values are kept as the texts the server sends.
#ifndef PRACTICE_SERVER_PARAM_TABLE_H
#define PRACTICE_SERVER_PARAM_TABLE_H

#include <string>
#include <utility>
#include <vector>

namespace practice {

class ParamTable {
public:
    // Reads a named message: "(tag (name value)(name value)...)".
    explicit ParamTable(const std::string & named_message);

    const std::string & tag() const { return M_tag; }
    // The value text of a name; the empty text for an unknown name.
    const std::string & text(const std::string & name) const;
    double real(const std::string & name) const;
    // Replaces the value of a known name or adds the pair in name order.
    void set(const std::string & name, const std::string & value);
    void set(const std::string & name, double value);

    // "(tag (name value)...)" with the names that the server sends to a
    // client of the protocol version, in name order.
    std::string named(double version) const;
    // "(tag v1 v2 ...)" with the values of the names in the given order.
    std::string positional(const std::vector<std::string> & names) const;

private:
    std::string M_tag;
    std::vector<std::pair<std::string, std::string>> M_pairs;
};

// The server's parameters as today's match server announces them to a
// client of the newest protocol.
ParamTable defaultServerParams();
ParamTable defaultPlayerParams();

// The message for a coach of the given protocol version: the named form
// from 8 with the keys the version knows, the positional form before.
std::string serverParamMessage(const ParamTable & params, double version);
std::string playerParamMessage(const ParamTable & params, double version);

// The protocol version from which the server sends the key name of its
// named message tag ("server_param", "player_param", "player_type"); 8, the
// version of the named form, for the keys that came with it.
double keySince(const std::string & tag, const std::string & name);

// A real number written as the server writes it: six significant digits.
std::string realText(double value);

}  // namespace practice

#endif
