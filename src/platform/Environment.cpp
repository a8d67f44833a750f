#include "platform/Environment.h"

#include <charconv>

extern char** environ;

namespace pinforge {

Environment Environment::ofProcess() {
    Variables variables;
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string_view text(*entry);
        const std::size_t equals = text.find('=');
        if (equals == std::string_view::npos) continue;
        variables.emplace(std::string(text.substr(0, equals)), std::string(text.substr(equals + 1)));
    }
    return Environment(std::move(variables));
}

std::string Environment::get(std::string_view name) const {
    const auto found = m_variables.find(name);
    return found == m_variables.end() ? std::string() : found->second;
}

long Environment::seconds(std::string_view name, long fallback) const {
    const std::string text = get(name);
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value > 0 ? value : fallback;
}

}  // namespace pinforge
