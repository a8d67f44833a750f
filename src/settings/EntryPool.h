#pragma once
// The settings store's entries live here, in chunks that never move: an entry keeps its address while
// others are added or removed, until it is released or the pool is cleared. An entry is named by a 32-bit
// id (chunk number, place in the chunk), which is what the lookup index and the store's order hold.
// Released ids are handed out again. Chunk storage is not initialised: the store constructs each entry
// when it hands out its id (entries are trivially destructible, so nothing runs on release).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

#include "settings/SettingsEntry.h"

namespace pinforge {

class EntryPool {
public:
    static constexpr unsigned kChunkBits = 12;
    static constexpr std::size_t kChunk = std::size_t{1} << kChunkBits;

    SettingsEntry& operator[](std::uint32_t id) const {
        return m_chunks[id >> kChunkBits][id & (kChunk - 1)];
    }

    // An id whose entry is not yet constructed.
    std::uint32_t take() {
        if (!m_free.empty()) {
            const std::uint32_t id = m_free.back();
            m_free.pop_back();
            return id;
        }
        if (m_next == m_chunks.size() * kChunk) addBlock(1);
        return static_cast<std::uint32_t>(m_next++);
    }
    // Makes room for `count` more ids in one allocation (a load knows how many entries it will take).
    void reserve(std::size_t count) {
        const std::size_t room = m_chunks.size() * kChunk - m_next;
        if (count > room) addBlock((count - room + kChunk - 1) / kChunk);
    }
    void release(std::uint32_t id) { m_free.push_back(id); }
    void clear() {
        m_chunks.clear();
        m_blocks.clear();
        m_free.clear();
        m_next = 0;
    }

private:
    static_assert(std::is_trivially_destructible_v<SettingsEntry>);
    struct FreeBlock {
        void operator()(SettingsEntry* block) const { ::operator delete(block); }
    };

    void addBlock(std::size_t chunks) {
        const std::size_t bytes = chunks * kChunk * sizeof(SettingsEntry);
        auto* block = static_cast<SettingsEntry*>(::operator new(bytes));
        m_blocks.emplace_back(block);
        for (std::size_t i = 0; i < chunks; ++i) m_chunks.push_back(block + i * kChunk);
    }

    std::vector<SettingsEntry*> m_chunks;
    std::vector<std::unique_ptr<SettingsEntry, FreeBlock>> m_blocks;
    std::vector<std::uint32_t> m_free;
    std::size_t m_next = 0;  // ids below are taken or on m_free
};

}  // namespace pinforge
