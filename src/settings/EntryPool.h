#pragma once
// The settings store's entries live here, in chunks that never move: an entry keeps its address while
// others are added or removed, until it is released or the pool is cleared. An entry is named by a 32-bit
// id (chunk number, slot in the chunk), which is what the lookup index and the store's order hold.
// Released ids are handed out again; a pool that has released none hands out ids in rising order.
//
// A chunk is EntryChunk::kBytes long and lies on a multiple of that size; its first two slots hold the
// EntryChunk that its entries share (where the store's texts and section names are, and which section
// each entry has), so no id names those slots. Chunk storage is not initialised: the store constructs
// each entry when it hands out its id (entries are trivially destructible, so nothing runs on release).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string_view>
#include <type_traits>
#include <vector>

#include "settings/SettingsEntry.h"
#include "settings/TextArena.h"

namespace pinforge {

class EntryPool {
public:
    static constexpr unsigned kChunkBits = 12;
    static constexpr std::size_t kChunk = std::size_t{1} << kChunkBits;  // slots
    static constexpr std::uint32_t kFirstSlot = 2;                       // after the EntryChunk
    static constexpr std::size_t kPerChunk = kChunk - kFirstSlot;        // entries

    // The entries' texts lie in `texts` and their section names in `sections`, both kept by the store
    // for the pool's lifetime.
    EntryPool(const TextArena& texts, const std::vector<std::string_view>& sections)
        : m_texts(texts), m_sections(sections) {}

    SettingsEntry& operator[](std::uint32_t id) const {
        return m_chunks[id >> kChunkBits][id & (kChunk - 1)];
    }

    // An id whose entry is not yet constructed.
    std::uint32_t take() {
        if (m_free.empty() && (m_next & (kChunk - 1)) != 0 && m_next < m_end) [[likely]]
            return static_cast<std::uint32_t>(m_next++);
        return takeElsewhere();
    }
    // Makes room for `count` more ids in one allocation (a load knows how many entries it will take).
    void reserve(std::size_t count);
    // Hands out the ids nthId(0) .. nthId(count - 1) at once, for entries that the caller constructs (a
    // load that fills the chunks on several threads). Requires: nothing taken since clear().
    void takeFirst(std::size_t count) {
        reserve(count);
        if (count > 0) m_next = nthId(count - 1) + std::size_t{1};
    }
    void release(std::uint32_t id) { m_free.push_back(id); }
    void clear();

    // Gives the entry its section (a number in the store's section names).
    void setSection(std::uint32_t id, std::uint32_t section) {
        const EntryChunk& chunk = chunkOf(id);
        if (chunk.slotSections || chunk.section != section) [[unlikely]]
            setSectionOfMixedChunk(id, section);
    }

    // The id that the n-th take() after clear() hands out, while none is released.
    static std::uint32_t nthId(std::size_t n) {
        return static_cast<std::uint32_t>((n / kPerChunk) << kChunkBits | (n % kPerChunk + kFirstSlot));
    }

private:
    static_assert(std::is_trivially_destructible_v<SettingsEntry>);
    static_assert(kChunk * sizeof(SettingsEntry) == EntryChunk::kBytes);
    static_assert(kFirstSlot * sizeof(SettingsEntry) >= sizeof(EntryChunk));
    struct FreeBlock {
        void operator()(SettingsEntry* block) const {
            ::operator delete (block, std::align_val_t{EntryChunk::kBytes});
        }
    };

    EntryChunk& chunkOf(std::uint32_t id) const {
        return *reinterpret_cast<EntryChunk*>(m_chunks[id >> kChunkBits]);
    }
    std::uint32_t takeElsewhere();
    void setSectionOfMixedChunk(std::uint32_t id, std::uint32_t section);
    std::size_t roomLeft() const;
    void addBlock(std::size_t chunks);

    const TextArena& m_texts;
    const std::vector<std::string_view>& m_sections;
    std::vector<SettingsEntry*> m_chunks;                          // each the start of a chunk
    std::vector<std::unique_ptr<std::uint32_t[]>> m_slotSections;  // by chunk, once it holds several
    std::vector<std::unique_ptr<SettingsEntry, FreeBlock>> m_blocks;
    std::vector<std::uint32_t> m_free;
    std::size_t m_next = 0;  // ids below are taken, on m_free or a chunk's first slots
    std::size_t m_end = 0;   // ids below lie in the chunks
};

}  // namespace pinforge
