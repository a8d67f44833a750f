#include "settings/StoreIndex.h"

#include "platform/AsciiFold.h"

namespace pinforge {
namespace {

constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

std::uint64_t mix(std::uint64_t h, std::uint64_t word) {
    h = (h ^ word) * kMultiplier;
    return h ^ (h >> 32);
}

// Hashes the folded text eight bytes at a time; the length goes in too, so no padding can collide.
std::uint64_t mixFolded(std::uint64_t h, std::string_view text) {
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) h = mix(h, foldAscii8(load8(text.data() + i)));
    std::uint64_t tail = 0;
    for (std::size_t shift = 0; i < text.size(); ++i, shift += 8)
        tail |= std::uint64_t(foldAscii(static_cast<unsigned char>(text[i]))) << shift;
    return mix(mix(h, tail), text.size());
}

}  // namespace

std::uint64_t StoreIndex::hash(std::string_view section, std::string_view key) {
    return mixFolded(mixFolded(0xCBF29CE484222325ull, section), key);
}

std::size_t StoreIndex::findSlot(std::string_view section, std::string_view key, std::uint32_t h) const {
    if (m_slots.empty()) return kNotFound;
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (!slot.first) return kNotFound;
        if (slot.hash == h && equalsIgnoreAsciiCase(slot.first->key, key) &&
            equalsIgnoreAsciiCase(slot.first->section, section))
            return i;
    }
}

SettingsEntry* StoreIndex::find(std::string_view section, std::string_view key) const {
    const std::size_t i = findSlot(section, key, static_cast<std::uint32_t>(hash(section, key)));
    return i == kNotFound ? nullptr : m_slots[i].first;
}

void StoreIndex::insert(SettingsEntry* entry) {
    insertHashed(entry, hash32(*entry));
}

void StoreIndex::insertHashed(SettingsEntry* entry, std::uint32_t h) {
    const std::size_t existing = findSlot(entry->section, entry->key, h);
    if (existing != kNotFound) {
        if (++m_slots[existing].count == 2) ++m_duplicated;
        return;
    }
    if ((m_used + 1) * 2 > m_slots.size()) grow();
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = h & mask;
    while (m_slots[i].first) i = (i + 1) & mask;
    m_slots[i] = Slot{entry, h, 1};
    ++m_used;
}

bool StoreIndex::remove(const SettingsEntry* entry) {
    const auto h = static_cast<std::uint32_t>(hash(entry->section, entry->key));
    std::size_t i = findSlot(entry->section, entry->key, h);
    if (i == kNotFound) return false;
    Slot& slot = m_slots[i];
    if (--slot.count > 0) {
        if (slot.count == 1) --m_duplicated;
        return slot.first == entry;
    }

    // Backward-shift deletion keeps every probe sequence unbroken without tombstones.
    const std::size_t mask = m_slots.size() - 1;
    std::size_t hole = i;
    for (std::size_t j = (hole + 1) & mask; m_slots[j].first; j = (j + 1) & mask) {
        const std::size_t home = m_slots[j].hash & mask;
        // Move j into the hole unless its home lies cyclically in (hole, j].
        const bool homeBetween = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
        if (!homeBetween) {
            m_slots[hole] = m_slots[j];
            hole = j;
        }
    }
    m_slots[hole] = Slot{};
    --m_used;
    return false;
}

void StoreIndex::setFirst(SettingsEntry* entry) {
    const std::size_t i =
        findSlot(entry->section, entry->key, static_cast<std::uint32_t>(hash(entry->section, entry->key)));
    if (i != kNotFound) m_slots[i].first = entry;
}

void StoreIndex::clear() {
    m_slots.clear();
    m_used = 0;
    m_duplicated = 0;
}

void StoreIndex::reserve(std::size_t entries) {
    std::size_t wanted = 16;
    while (wanted < entries * 2) wanted *= 2;
    if (wanted <= m_slots.size()) return;
    std::vector<Slot> old = std::move(m_slots);
    m_slots.assign(wanted, Slot{});
    const std::size_t mask = wanted - 1;
    for (const Slot& slot : old) {
        if (!slot.first) continue;
        std::size_t i = slot.hash & mask;
        while (m_slots[i].first) i = (i + 1) & mask;
        m_slots[i] = slot;
    }
}

void StoreIndex::grow() {
    reserve(m_slots.empty() ? 8 : m_slots.size());
}

}  // namespace pinforge
