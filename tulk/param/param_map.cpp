/*
 * Holds the registry of options that the parsers fill and the option types that convert texts. A
 * Registrar call wraps a pointer to the caller's variable in an option object and passes it to
 * ParamMap::add, which returns the registrar so that calls can be chained. A parser later finds
 * the object by name and calls analyze, which writes through the pointer, so the variables must
 * outlive the use of the map. The list keeps the registration order for printing, and two indexes
 * share the same objects for lookup; add and remove must keep all three in step.
 */
#include <tulk/param/param_map.h>

#include <tulk/util/error_line.h>
#include <tulk/util/sexp_scanner.h>

#include <algorithm>
#include <cassert>
#include <iostream>

namespace tulk {

namespace {

const char * const BAD_CAST_MESSAGE =
    "bad lexical cast: source type value could not be interpreted as target";

void report_null_pointer(const std::string & long_name)
{
    std::cerr << "***ERROR*** detected null pointer for the option " << long_name << std::endl;
}

// The comparison is case-sensitive: "True" matches neither this list nor the one in is_false, and
// is therefore rejected by the callers.
bool is_true(const std::string & str)
{
    return str == "true" || str == "on" || str == "1" || str == "yes";
}

bool is_false(const std::string & str)
{
    return str == "false" || str == "off" || str == "0" || str == "no";
}

// Option texts are converted strictly, by the rule numbers of the server's
// messages follow.
bool convert(const std::string & str, int & value)
{
    return parseInteger(str, value);
}

bool convert(const std::string & str, double & value)
{
    return parseReal(str, value);
}

// Accepts any text as it stands, the empty one included, so a string option never rejects its
// value.
bool convert(const std::string & str, std::string & value)
{
    value = str;
    return true;
}

}  // namespace

template <typename ValueType>
ParamGeneric<ValueType>::ParamGeneric(const std::string & long_name, const std::string & short_name,
                                      ValueType * value_ptr, const std::string & description)
    : ParamEntity(long_name, short_name, description), M_value_ptr(value_ptr)
{
    // Checks direct construction in builds with assertions; the Registrar already turns null
    // pointers away before it creates an option.
    assert(value_ptr);
}

template <typename ValueType>
bool ParamGeneric<ValueType>::isString() const
{
    return false;
}

template <>
bool ParamGeneric<std::string>::isString() const
{
    return true;
}

template <typename ValueType>
bool ParamGeneric<ValueType>::analyze(const std::string & value_str)
{
    // The text is converted into a local first, so that a rejected one leaves the caller's
    // variable, and with it the default, unchanged.
    ValueType value;
    if (!convert(value_str, value)) {
        std::cerr << BAD_CAST_MESSAGE << "  [" << value_str << "]" << std::endl;
        return false;
    }
    *M_value_ptr = value;
    return true;
}

template <typename ValueType>
std::ostream & ParamGeneric<ValueType>::printValue(std::ostream & os) const
{
    return os << *M_value_ptr;
}

// bool needs its own version because there is no convert overload for it. Specialisations like
// this one have to stand before the explicit instantiations below, which would otherwise
// instantiate the general body.
template <>
bool ParamGeneric<bool>::analyze(const std::string & value_str)
{
    // Unlike a switch, a bool option needs an explicit text. The refusal is silent here because
    // the parsers report a failed analyze themselves.
    if (value_str.empty()) {
        return false;
    }
    if (is_true(value_str)) {
        *M_value_ptr = true;
        return true;
    }
    if (is_false(value_str)) {
        *M_value_ptr = false;
        return true;
    }
    errorLine(__FILE__, __LINE__) << " ***ERROR*** Unexpected value string: type bool. ["
                                  << value_str << "]" << std::endl;
    return false;
}

template <>
std::ostream & ParamGeneric<bool>::printValue(std::ostream & os) const
{
    // Prints true or false, both of which analyze can read back. The boolalpha flag stays set on
    // the stream afterwards.
    return os << std::boolalpha << *M_value_ptr;
}

// The member bodies are defined in this source file, so these instantiations provide them to code
// in other files. A further value type needs a line here and a matching convert overload or its
// own analyze.
template class ParamGeneric<int>;
template class ParamGeneric<double>;
template class ParamGeneric<bool>;
template class ParamGeneric<std::string>;

ParamSwitch::ParamSwitch(const std::string & long_name, const std::string & short_name,
                         bool * value_ptr, const std::string & description)
    : ParamEntity(long_name, short_name, description), M_value_ptr(value_ptr)
{
    assert(value_ptr);
}

bool ParamSwitch::analyze(const std::string & value_str)
{
    // The empty text means on because CmdLineParser passes "" when it meets a switch and does not
    // take the next argument as a value. A configuration file can still turn the switch off with a
    // text such as "off".
    if (value_str.empty() || is_true(value_str)) {
        *M_value_ptr = true;
        return true;
    }
    if (is_false(value_str)) {
        *M_value_ptr = false;
        return true;
    }
    errorLine(__FILE__, __LINE__) << " ***ERROR*** Unexpected value string: type switch. ["
                                  << value_str << "]" << std::endl;
    return false;
}

std::ostream & ParamSwitch::printValue(std::ostream & os) const
{
    return os << (*M_value_ptr ? "on" : "off");
}

ParamIntRange::ParamIntRange(const std::string & long_name, const std::string & short_name,
                             int * value_ptr, int low, int high, const std::string & description)
    : ParamEntity(long_name, short_name, description),
      M_value_ptr(value_ptr),
      M_low(low),
      M_high(high)
{
    assert(value_ptr);
}

bool ParamIntRange::analyze(const std::string & value_str)
{
    int value = 0;
    // Both limits are allowed values: with low 1 and high 11, "11" is stored and "12" is refused.
    // The range applies to texts given here, not to the value the variable held before. If low is
    // greater than high, no text is accepted.
    if (!convert(value_str, value) || value < M_low || M_high < value) {
        std::cerr << BAD_CAST_MESSAGE << "  [" << value_str << "]" << std::endl;
        return false;
    }
    *M_value_ptr = value;
    return true;
}

std::ostream & ParamIntRange::printValue(std::ostream & os) const
{
    return os << *M_value_ptr;
}

template <typename ValueType>
ParamMap::Registrar & ParamMap::Registrar::addGeneric(const std::string & long_name,
                                                      const std::string & short_name,
                                                      ValueType * value_ptr,
                                                      const std::string & description)
{
    // A null pointer costs just this one option: it is reported, and returning the registrar lets
    // the rest of a chained registration go on.
    if (!value_ptr) {
        report_null_pointer(long_name);
        return *this;
    }
    return M_param_map.add(
        std::make_shared<ParamGeneric<ValueType>>(long_name, short_name, value_ptr, description));
}

// The pointer type given by the caller selects the overload, and with it the conversion that
// analyze will apply to the text.
ParamMap::Registrar & ParamMap::Registrar::operator()(const std::string & long_name,
                                                      const std::string & short_name,
                                                      int * value_ptr,
                                                      const std::string & description)
{
    return addGeneric(long_name, short_name, value_ptr, description);
}

ParamMap::Registrar & ParamMap::Registrar::operator()(const std::string & long_name,
                                                      const std::string & short_name,
                                                      double * value_ptr,
                                                      const std::string & description)
{
    return addGeneric(long_name, short_name, value_ptr, description);
}

// A plain bool pointer makes an option that takes a value, as in --name on; the BoolSwitch
// overload is the one for an option given by its name alone.
ParamMap::Registrar & ParamMap::Registrar::operator()(const std::string & long_name,
                                                      const std::string & short_name,
                                                      bool * value_ptr,
                                                      const std::string & description)
{
    return addGeneric(long_name, short_name, value_ptr, description);
}

ParamMap::Registrar & ParamMap::Registrar::operator()(const std::string & long_name,
                                                      const std::string & short_name,
                                                      std::string * value_ptr,
                                                      const std::string & description)
{
    return addGeneric(long_name, short_name, value_ptr, description);
}

// BoolSwitch wraps the pointer so that overload resolution can tell a switch from a bool option,
// as both store into a bool.
ParamMap::Registrar & ParamMap::Registrar::operator()(const std::string & long_name,
                                                      const std::string & short_name,
                                                      const BoolSwitch & value,
                                                      const std::string & description)
{
    if (!value.ptr_) {
        report_null_pointer(long_name);
        return *this;
    }
    return M_param_map.add(
        std::make_shared<ParamSwitch>(long_name, short_name, value.ptr_, description));
}

// The limits travel with the pointer in IntRange and are copied into the option, where analyze
// applies them to each text.
ParamMap::Registrar & ParamMap::Registrar::operator()(const std::string & long_name,
                                                      const std::string & short_name,
                                                      const IntRange & value,
                                                      const std::string & description)
{
    if (!value.ptr_) {
        report_null_pointer(long_name);
        return *this;
    }
    return M_param_map.add(std::make_shared<ParamIntRange>(long_name, short_name, value.ptr_,
                                                           value.low_, value.high_, description));
}

// The registrar is tied to this map, since its calls end in this map's add.
ParamMap::ParamMap() : M_registrar(*this)
{
}

ParamMap::ParamMap(const std::string & option_name) : M_registrar(*this), M_option_name(option_name)
{
}

ParamMap::~ParamMap() = default;

namespace {

// Dereferences param, so add may call it only after its null check.
void report_name_error(const ParamMap::ParamPtr & param, const char * what)
{
    std::cerr << " ***ERROR*** "
              << " the option name [" << param->longName() << "] or [" << param->shortName() << "] "
              << what << std::endl;
}

}  // namespace

// Registers one option or refuses it with a message. All checks come before the first change, so a
// refused option leaves the list and both indexes as they were, and of two options with the same
// name the first one stays.
ParamMap::Registrar & ParamMap::add(ParamPtr param)
{
    if (!param) {
        errorLine(__FILE__, __LINE__) << " ***ERROR*** ParamMap::add(). "
                                      << "detected null ParamPtr." << std::endl;
        return M_registrar;
    }

    const std::string & long_name = param->longName();
    const std::string & short_name = param->shortName();
    if (long_name.empty()) {
        errorLine(__FILE__, __LINE__)
            << " ***ERROR*** ParamMap::add(). "
            << "Empty parameter name! parameter was not registered." << std::endl;
        return M_registrar;
    }
    // CmdLineParser splits an option at its first '=', so an option named "a=b" and given as --a=b
    // would arrive as --a and b and never be found.
    if (long_name.find('=') != std::string::npos || short_name.find('=') != std::string::npos) {
        report_name_error(param, "contains an illegal character '='.");
        return M_registrar;
    }
    // An empty short name means that there is none. It is neither compared nor indexed, otherwise
    // a second option without a short name would be refused as a duplicate.
    if (M_long_name_map.count(long_name) != 0
        || (!short_name.empty() && M_short_name_map.count(short_name) != 0)) {
        report_name_error(param, "has already been registered.");
        return M_registrar;
    }

    M_parameters.push_back(param);
    M_long_name_map[long_name] = param;
    if (!short_name.empty()) {
        M_short_name_map[short_name] = param;
    }
    return M_registrar;
}

// Adds the options of other without copying them: both maps then share the same objects, and
// parsing through either one writes the same variables. A name already present here is reported
// and skipped, and the remaining options are still added.
ParamMap & ParamMap::add(ParamMap & other)
{
    // Without this test each option of the map would be reported as already registered.
    if (&other == this) {
        return *this;
    }
    for (const ParamPtr & param : other.M_parameters) {
        add(param);
    }
    return *this;
}

void ParamMap::remove(const std::string & long_name)
{
    M_parameters.erase(
        std::remove_if(M_parameters.begin(), M_parameters.end(), LongNamePredicate(long_name)),
        M_parameters.end());

    const std::map<std::string, ParamPtr>::iterator it = M_long_name_map.find(long_name);
    if (it == M_long_name_map.end()) {
        return;
    }
    // The short name is read through the long-name entry, so that entry has to be erased last. Its
    // pointer also keeps the option alive after the list has dropped it.
    if (!it->second->shortName().empty()) {
        M_short_name_map.erase(it->second->shortName());
    }
    M_long_name_map.erase(it);
}

namespace {

// Returns a null pointer for an unknown name, which the parsers test before they use the result.
ParamMap::ParamPtr find_name(const std::map<std::string, ParamMap::ParamPtr> & name_map,
                             const std::string & name)
{
    const std::map<std::string, ParamMap::ParamPtr>::const_iterator it = name_map.find(name);
    return it == name_map.end() ? ParamMap::ParamPtr() : it->second;
}

const char * const HELP_INDENT = "\n        ";
const std::size_t HELP_LINE_WIDTH = 66;

// Writes the description as indented lines, each cut at the first space that
// lies more than HELP_LINE_WIDTH characters after the start of the line.
void print_description(std::ostream & os, const std::string & description)
{
    std::size_t line_start = 0;
    std::size_t space = description.find(' ');
    while (space != std::string::npos) {
        // A space at offset 66 from the line start does not break the line, but one at 67 does,
        // giving a line of 67 characters. A long word there makes the line longer still, because
        // words are never cut.
        if (space - line_start > HELP_LINE_WIDTH) {
            os << HELP_INDENT << description.substr(line_start, space - line_start);
            line_start = space + 1;
        }
        space = description.find(' ', space + 1);
    }
    // Writes the rest after the last break, or the whole text if it was never broken. line_start
    // is at most the length of the text, even after a trailing space, so substr cannot throw.
    os << HELP_INDENT << description.substr(line_start);
}

}  // namespace

ParamMap::ParamPtr ParamMap::findLongName(const std::string & long_name) const
{
    return find_name(M_long_name_map, long_name);
}

ParamMap::ParamPtr ParamMap::findShortName(const std::string & short_name) const
{
    return find_name(M_short_name_map, short_name);
}

// Lists the options in registration order.
std::ostream & ParamMap::printHelp(std::ostream & os, bool with_default) const
{
    if (!M_option_name.empty()) {
        os << M_option_name << ":\n";
    }
    for (const ParamPtr & param : M_parameters) {
        os << "    --" << param->longName();
        if (!param->shortName().empty()) {
            os << " [ -" << param->shortName() << " ]";
        }
        if (!param->isSwitch()) {
            os << " <Value>";
        }
        if (with_default) {
            os << " : (DefaultValue=\"";
            // Prints what the variable holds now, so the text is the default only if help is
            // printed before a parser has stored a value.
            param->printValue(os);
            os << "\")";
        }
        if (!param->description().empty()) {
            print_description(os, param->description());
        }
        os << "\n";
    }
    return os << std::flush;
}

// Writes one option a line, name and value separated by a tab, which ConfFileParser accepts as a
// blank between the two. It shows the current values, so after parsing these are the settings in
// force.
std::ostream & ParamMap::printValues(std::ostream & os) const
{
    for (const ParamPtr & param : M_parameters) {
        os << param->longName() << '\t';
        param->printValue(os);
        os << "\n";
    }
    return os << std::flush;
}

}  // namespace tulk
