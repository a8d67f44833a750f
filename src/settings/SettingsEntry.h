#pragma once

#include <string>

namespace pinforge {

// One (section, key, value) triple of the settings store.
struct SettingsEntry {
    std::string section;
    std::string key;
    std::string value;

    bool operator==(const SettingsEntry&) const = default;
};

}  // namespace pinforge
