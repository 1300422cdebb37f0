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

    std::string named() const;
    // "(tag v1 v2 ...)" with the values of the names in the given order.
    std::string positional(const std::vector<std::string> & names) const;

private:
    std::string M_tag;
    std::vector<std::pair<std::string, std::string>> M_pairs;
};

// The server's parameters as a match server of protocol 9.4 announces them.
ParamTable defaultServerParams();
ParamTable defaultPlayerParams();

// The message for a coach of the given protocol version.
std::string serverParamMessage(const ParamTable & params, double version);
std::string playerParamMessage(const ParamTable & params, double version);

// A real number written as the server writes it: six significant digits.
std::string realText(double value);

}

#endif
