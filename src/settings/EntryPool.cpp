#include "settings/EntryPool.h"

#include <algorithm>

namespace pinforge {

std::uint32_t EntryPool::takeElsewhere() {
    if (!m_free.empty()) {
        const std::uint32_t id = m_free.back();
        m_free.pop_back();
        return id;
    }
    if ((m_next & (kChunk - 1)) == 0) m_next += kFirstSlot;
    if (m_next >= m_end) addBlock(1);
    return static_cast<std::uint32_t>(m_next++);
}

std::size_t EntryPool::roomLeft() const {
    const std::size_t chunk = m_next >> kChunkBits;
    if (chunk >= m_chunks.size()) return 0;
    const std::size_t slot = std::max<std::size_t>(m_next & (kChunk - 1), kFirstSlot);
    return kChunk - slot + (m_chunks.size() - chunk - 1) * kPerChunk;
}

void EntryPool::reserve(std::size_t count) {
    const std::size_t room = roomLeft();
    if (count > room) addBlock((count - room + kPerChunk - 1) / kPerChunk);
}

void EntryPool::clear() {
    m_chunks.clear();
    m_slotSections.clear();
    m_blocks.clear();
    m_free.clear();
    m_next = m_end = 0;
}

void EntryPool::setSectionOfMixedChunk(std::uint32_t id, std::uint32_t section) {
    EntryChunk& chunk = chunkOf(id);
    if (!chunk.slotSections) {
        if (chunk.section == section) return;
        if (chunk.section == EntryChunk::kNoSection) {
            chunk.section = section;
            return;
        }
        // A second section in the chunk: from now on every slot says its own.
        auto& own = m_slotSections[id >> kChunkBits];
        own = std::make_unique<std::uint32_t[]>(kChunk);
        std::fill_n(own.get(), kChunk, chunk.section);
        chunk.slotSections = own.get();
    }
    m_slotSections[id >> kChunkBits][id & (kChunk - 1)] = section;
}

void EntryPool::addBlock(std::size_t chunks) {
    auto* block = static_cast<SettingsEntry*>(
        ::operator new (chunks* EntryChunk::kBytes, std::align_val_t{EntryChunk::kBytes}));
    m_blocks.emplace_back(block);
    for (std::size_t i = 0; i < chunks; ++i) {
        SettingsEntry* chunk = block + i * kChunk;
        new (chunk) EntryChunk{m_texts.base(), &m_sections, nullptr, EntryChunk::kNoSection};
        m_chunks.push_back(chunk);
        m_slotSections.emplace_back();
    }
    m_end = m_chunks.size() * kChunk;
}

}  // namespace pinforge
