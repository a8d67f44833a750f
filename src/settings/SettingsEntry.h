#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace pinforge {

// A (section, key, value) triple that owns its texts: what is handed to the store to copy in, and what a
// parse of the plain stream yields outside the store.
struct EntryTexts {
    std::string section;
    std::string key;
    std::string value;

    bool operator==(const EntryTexts&) const = default;
};

// One (section, key, value) entry as the settings store holds it. Its texts are views owned by the store:
// into the deciphered settings file for what was loaded and never changed, into the store's own bytes for
// what was added or changed. The section text is shared by every entry of that exact spelling.
class SettingsEntry {
public:
    std::string_view section() const { return *m_section; }
    std::string_view key() const { return {m_key, m_keySize}; }
    std::string_view value() const { return {m_value, m_valueSize}; }

    bool operator==(const EntryTexts& texts) const {
        return section() == texts.section && key() == texts.key && value() == texts.value;
    }
    friend std::ostream& operator<<(std::ostream& out, const SettingsEntry& entry) {
        return out << '(' << entry.section() << ", " << entry.key() << ", " << entry.value() << ')';
    }

private:
    friend class SettingsStore;
    friend class StoreIndex;

    const std::string_view* m_section = nullptr;
    const char* m_key = nullptr;
    const char* m_value = nullptr;
    std::uint32_t m_keySize = 0;
    std::uint32_t m_valueSize = 0;
    std::uint32_t m_position = 0;  // its place in the store's order
    std::uint32_t m_hash = 0;      // of the folded name, kept by the lookup index
};

}  // namespace pinforge
