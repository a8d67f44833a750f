#pragma once
// The process environment as a value. Each main reads it once (ofProcess) and hands on what the run takes
// from it, as values; nothing below the mains reads a variable, so tests build an Environment from a map
// instead of changing their own.

#include <map>
#include <string>
#include <string_view>

namespace pinforge {

class Environment {
public:
    using Variables = std::map<std::string, std::string, std::less<>>;

    Environment() = default;
    explicit Environment(Variables variables) : m_variables(std::move(variables)) {}
    // A copy of this process's environment as it is now.
    static Environment ofProcess();

    // The variable's value; an unset variable and an empty one both read as empty.
    std::string get(std::string_view name) const;
    // A positive whole number of seconds in the variable, else `fallback`.
    long seconds(std::string_view name, long fallback) const;

private:
    Variables m_variables;
};

}  // namespace pinforge
