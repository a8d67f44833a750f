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
    // insert() for entryAt(0) .. entryAt(count - 1), in that order. At millions of entries every slot is
    // a cache miss: hashing a few entries ahead and fetching their slots early overlaps those misses.
    template <typename EntryAt>
    void insertAll(std::size_t count, EntryAt entryAt);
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
    static std::uint32_t hash32(const SettingsEntry& entry) {
        return static_cast<std::uint32_t>(hash(entry.section, entry.key));
    }
    std::size_t findSlot(std::string_view section, std::string_view key, std::uint32_t hash) const;
    void insertHashed(SettingsEntry* entry, std::uint32_t hash);
    void prefetchSlot(std::uint32_t hash) const { __builtin_prefetch(&m_slots[hash & (m_slots.size() - 1)]); }
    void grow();

    std::vector<Slot> m_slots;  // size is zero or a power of two
    std::size_t m_used = 0;
    std::size_t m_duplicated = 0;
};

template <typename EntryAt>
void StoreIndex::insertAll(std::size_t count, EntryAt entryAt) {
    reserve(m_used + count);  // no growth on the way, so a fetched slot stays the right one
    constexpr std::size_t kAhead = 16;
    std::uint32_t ahead[kAhead];
    for (std::size_t i = 0; i < count && i < kAhead; ++i) prefetchSlot(ahead[i] = hash32(*entryAt(i)));
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t h = ahead[i % kAhead];
        if (i + kAhead < count) prefetchSlot(ahead[i % kAhead] = hash32(*entryAt(i + kAhead)));
        insertHashed(entryAt(i), h);
    }
}

}  // namespace pinforge
