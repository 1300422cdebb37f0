// The option registry: a ParamMap is one named group of options, each bound
// to a variable that lives in another object (the coach options, the server
// parameters, ...). The command-line, configuration-file and parameter-message
// parsers fill the variables through the map, and the map prints the help
// text and the current values. The map never owns the bound variables; their
// owner must outlive the map or own it.
#ifndef TULK_PARAM_PARAM_MAP_H
#define TULK_PARAM_PARAM_MAP_H

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace tulk {

// One option: its names, its description, and how to read and print the
// variable it is bound to.
class ParamEntity {
public:
    virtual ~ParamEntity() = default;

    const std::string & longName() const { return M_long_name; }
    const std::string & shortName() const { return M_short_name; }
    const std::string & description() const { return M_description; }

    virtual bool isString() const { return false; }
    virtual bool isSwitch() const { return false; }

    // Converts value_str into the bound variable; true on success. On failure
    // the variable is unchanged and the reason is written to std::cerr.
    virtual bool analyze(const std::string & value_str) = 0;

    virtual std::ostream & printValue(std::ostream & os) const = 0;

protected:
    ParamEntity(const std::string & long_name, const std::string & short_name,
                const std::string & description)
        : M_long_name(long_name), M_short_name(short_name), M_description(description)
    {
    }

private:
    std::string M_long_name;
    std::string M_short_name;
    std::string M_description;
};

// An option that takes a value of type ValueType (int, double, bool or
// std::string).
template <typename ValueType>
class ParamGeneric : public ParamEntity {
public:
    ParamGeneric(const std::string & long_name, const std::string & short_name,
                 ValueType * value_ptr, const std::string & description = "");

    bool isString() const override;
    bool analyze(const std::string & value_str) override;
    std::ostream & printValue(std::ostream & os) const override;

private:
    ValueType * M_value_ptr;
};

template <>
bool ParamGeneric<std::string>::isString() const;
template <>
bool ParamGeneric<bool>::analyze(const std::string & value_str);
template <>
std::ostream & ParamGeneric<bool>::printValue(std::ostream & os) const;

extern template class ParamGeneric<int>;
extern template class ParamGeneric<double>;
extern template class ParamGeneric<bool>;
extern template class ParamGeneric<std::string>;

// A boolean option that needs no value: naming it turns it on.
class ParamSwitch : public ParamEntity {
public:
    ParamSwitch(const std::string & long_name, const std::string & short_name, bool * value_ptr,
                const std::string & description = "");

    bool isSwitch() const override { return true; }
    bool analyze(const std::string & value_str) override;
    std::ostream & printValue(std::ostream & os) const override;

private:
    bool * M_value_ptr;
};

// An int option whose value must lie from low to high; a value outside is
// refused as a text that is not an int is, so nothing wraps into range.
class ParamIntRange : public ParamEntity {
public:
    ParamIntRange(const std::string & long_name, const std::string & short_name, int * value_ptr,
                  int low, int high, const std::string & description = "");

    bool analyze(const std::string & value_str) override;
    std::ostream & printValue(std::ostream & os) const override;

private:
    int * M_value_ptr;
    int M_low;
    int M_high;
};

// Selects the bounded form of registration for an int.
struct IntRange {
    IntRange(int * ptr, int low, int high) : ptr_(ptr), low_(low), high_(high) {}
    int * ptr_;
    int low_;
    int high_;
};

// Selects the switch form of registration.
struct BoolSwitch {
    explicit BoolSwitch(bool * ptr) : ptr_(ptr) {}
    bool * ptr_;
};

class ParamMap {
public:
    typedef std::shared_ptr<ParamEntity> ParamPtr;

    // Chains registrations: map.add()("a", "", &a, "")("b", "", &b, "");
    class Registrar {
    public:
        explicit Registrar(ParamMap & param_map) : M_param_map(param_map) {}

        Registrar & operator()(const std::string & long_name, const std::string & short_name,
                               int * value_ptr, const std::string & description = "");
        Registrar & operator()(const std::string & long_name, const std::string & short_name,
                               double * value_ptr, const std::string & description = "");
        Registrar & operator()(const std::string & long_name, const std::string & short_name,
                               bool * value_ptr, const std::string & description = "");
        Registrar & operator()(const std::string & long_name, const std::string & short_name,
                               std::string * value_ptr, const std::string & description = "");
        Registrar & operator()(const std::string & long_name, const std::string & short_name,
                               const BoolSwitch & value, const std::string & description = "");
        Registrar & operator()(const std::string & long_name, const std::string & short_name,
                               const IntRange & value, const std::string & description = "");

    private:
        template <typename ValueType>
        Registrar & addGeneric(const std::string & long_name, const std::string & short_name,
                               ValueType * value_ptr, const std::string & description);

        ParamMap & M_param_map;
    };

    ParamMap();
    explicit ParamMap(const std::string & option_name);
    ~ParamMap();

    // The registrar refers to this map, so a map is never copied.
    ParamMap(const ParamMap &) = delete;
    ParamMap & operator=(const ParamMap &) = delete;

    const std::string & optionName() const { return M_option_name; }
    const std::vector<ParamPtr> & parameters() const { return M_parameters; }
    const std::map<std::string, ParamPtr> & longNameMap() const { return M_long_name_map; }
    const std::map<std::string, ParamPtr> & shortNameMap() const { return M_short_name_map; }

    Registrar & add() { return M_registrar; }

    // Registers param unless it is null, unnamed, or its names are illegal
    // or already taken; a refusal is reported on std::cerr.
    Registrar & add(ParamPtr param);

    // Registers every option of other in other's order; the entities are
    // shared, not copied.
    ParamMap & add(ParamMap & other);

    void remove(const std::string & long_name);

    ParamPtr findLongName(const std::string & long_name) const;
    ParamPtr findShortName(const std::string & short_name) const;

    std::ostream & printHelp(std::ostream & os, bool with_default = true) const;
    std::ostream & printValues(std::ostream & os) const;

private:
    Registrar M_registrar;
    std::string M_option_name;
    std::vector<ParamPtr> M_parameters;
    std::map<std::string, ParamPtr> M_long_name_map;
    std::map<std::string, ParamPtr> M_short_name_map;
};

// True when the entity's long name equals name_.
struct LongNamePredicate {
    explicit LongNamePredicate(const std::string & name) : name_(name) {}
    bool operator()(const ParamMap::ParamPtr & param) const
    {
        return param && param->longName() == name_;
    }
    std::string name_;
};

}  // namespace tulk

#endif
