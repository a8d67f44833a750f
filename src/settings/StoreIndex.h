#pragma once
// The settings store's lookup index: (section, key), folded over A-Z, -> the first entry with that name and
// the number of entries sharing it (duplicates exist only after loading a file that holds them).
// Open addressing with linear probing; entries are referenced, never owned.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "settings/SettingsEntry.h"

namespace pinforge {

class StoreIndex {
public:
    SettingsEntry* find(std::string_view section, std::string_view key) const;
    // Records an entry appended after every entry of the same name.
    void insert(SettingsEntry* entry);
    // Forgets an entry. Returns true when it was the first of its name and others remain: the caller then
    // names the new first with setFirst.
    bool remove(const SettingsEntry* entry);
    void setFirst(SettingsEntry* entry);
    void clear();
    void reserve(std::size_t entries);
    // How many names are held by more than one entry (only after loading a file that repeats a name).
    std::size_t duplicatedNames() const { return m_duplicated; }

    static std::uint64_t hash(std::string_view section, std::string_view key);

private:
    struct Slot {
        SettingsEntry* first = nullptr;  // null: empty slot
        std::uint32_t hash = 0;
        std::uint32_t count = 0;
    };
    std::size_t findSlot(std::string_view section, std::string_view key, std::uint32_t hash) const;
    void grow();

    std::vector<Slot> m_slots;  // size is zero or a power of two
    std::size_t m_used = 0;
    std::size_t m_duplicated = 0;
};

}  // namespace pinforge
