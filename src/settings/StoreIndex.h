#pragma once
// The settings store's lookup index: (section, key), folded over A-Z, -> the id of the first entry with
// that name. Open addressing with linear probing over 8-byte slots (hash, id); entries stay in the
// EntryPool and are only referenced. Names held by more than one entry exist only after loading a file
// (or a dump) that repeats them; the index then remembers that it may hold such names, so that removing
// the first of one makes the store look for the next.
//
// In a large store each step of a lookup is a cache miss (the slot, the entry, its key text), and the
// processor overlaps the misses of consecutive lookups only while each lookup is short and free of
// mispredicted branches: names are hashed and compared a word at a time, without loops over bytes.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/ZeroedBlock.h"
#include "settings/EntryPool.h"

namespace pinforge {

class StoreIndex {
public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFF;

    explicit StoreIndex(const EntryPool& pool) : m_pool(pool) {}

    // The id of the first entry with the name, or kNone; `hash` is hash32(section, key).
    std::uint32_t find(std::string_view section, std::string_view key, std::uint32_t hash) const;
    // Records an entry appended after every entry of the same name; false (and nothing recorded) when
    // the name is already held.
    bool insert(std::uint32_t id);
    // insert() for every id, in that order, into a table sized once for them. At millions of entries
    // every slot is a cache miss: a large batch into an empty index is hashed on all threads, and each
    // thread fills its own stretches of the table (see the .cpp).
    void insertAll(const std::vector<std::uint32_t>& ids);
    // Forgets the entry when it is the one recorded for its name; returns whether it was.
    bool remove(std::uint32_t id);
    void clear();
    void reserve(std::size_t entries);
    // Whether some name may be held by more than one entry (set by an insert that found its name held).
    bool mayHoldDuplicates() const { return m_duplicates; }

    static std::uint64_t hash(std::string_view section, std::string_view key);
    static std::uint32_t hash32(std::string_view section, std::string_view key) {
        return static_cast<std::uint32_t>(hash(section, key));
    }

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t ref = 0;  // id + 1; 0: empty slot
    };
    static_assert(std::is_trivially_copyable_v<Slot> && std::is_trivially_destructible_v<Slot>);
    // The table: zeroed memory is a table of empty slots (see ZeroedBlock for why it is not a vector).
    class SlotTable {
    public:
        SlotTable() = default;
        explicit SlotTable(std::size_t count) : m_block(count * sizeof(Slot)) {}
        Slot& operator[](std::size_t i) { return static_cast<Slot*>(m_block.data())[i]; }
        const Slot& operator[](std::size_t i) const { return static_cast<const Slot*>(m_block.data())[i]; }
        std::size_t size() const { return m_block.size() / sizeof(Slot); }
        bool empty() const { return m_block.size() == 0; }

    private:
        ZeroedBlock m_block;
    };
    // The hash of an entry's name, which is also kept in the entry (the store compares it first).
    std::uint32_t hashOf(std::uint32_t id) const {
        SettingsEntry& entry = m_pool[id];
        return entry.m_hash = hash32(entry.section(), entry.key());
    }
    std::size_t findSlot(std::string_view section, std::string_view key, std::uint32_t hash) const;
    bool insertHashed(std::uint32_t id, std::uint32_t hash);
    bool sameName(std::uint32_t id, std::uint32_t otherId) const;
    void insertOneByOne(const std::vector<std::uint32_t>& ids);
    void insertOnThreads(const std::vector<std::uint32_t>& ids, std::size_t threads);
    void prefetchSlot(std::uint32_t hash) const { __builtin_prefetch(&m_slots[hash & (m_slots.size() - 1)]); }

    const EntryPool& m_pool;
    SlotTable m_slots;  // size is zero or a power of two
    std::size_t m_used = 0;
    bool m_duplicates = false;
};

}  // namespace pinforge
