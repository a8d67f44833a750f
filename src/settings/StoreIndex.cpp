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
        if (slot.ref == 0) return kNotFound;
        if (slot.hash != h) continue;
        const SettingsEntry& entry = m_pool[slot.ref - 1];
        if (equalsIgnoreAsciiCase(entry.key(), key) && equalsIgnoreAsciiCase(entry.section(), section))
            return i;
    }
}

std::uint32_t StoreIndex::find(std::string_view section, std::string_view key) const {
    const std::size_t i = findSlot(section, key, static_cast<std::uint32_t>(hash(section, key)));
    return i == kNotFound ? kNone : m_slots[i].ref - 1;
}

bool StoreIndex::insert(std::uint32_t id) {
    if ((m_used + 1) * 4 > m_slots.size() * 3) reserve(m_used + 1);
    return insertHashed(id, hashOf(id));
}

bool StoreIndex::insertHashed(std::uint32_t id, std::uint32_t h) {
    const std::size_t mask = m_slots.size() - 1;
    const SettingsEntry& entry = m_pool[id];
    std::size_t i = h & mask;
    for (; m_slots[i].ref != 0; i = (i + 1) & mask) {
        if (m_slots[i].hash != h) continue;
        const SettingsEntry& held = m_pool[m_slots[i].ref - 1];
        if (equalsIgnoreAsciiCase(held.key(), entry.key()) &&
            equalsIgnoreAsciiCase(held.section(), entry.section())) {
            m_duplicates = true;
            return false;
        }
    }
    m_slots[i] = Slot{h, id + 1};
    ++m_used;
    return true;
}

bool StoreIndex::remove(std::uint32_t id) {
    const SettingsEntry& entry = m_pool[id];
    const std::size_t i = findSlot(entry.section(), entry.key(),
                                   static_cast<std::uint32_t>(hash(entry.section(), entry.key())));
    if (i == kNotFound || m_slots[i].ref != id + 1) return false;

    // Backward-shift deletion keeps every probe sequence unbroken without tombstones.
    const std::size_t mask = m_slots.size() - 1;
    std::size_t hole = i;
    for (std::size_t j = (hole + 1) & mask; m_slots[j].ref != 0; j = (j + 1) & mask) {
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
    return true;
}

void StoreIndex::clear() {
    m_slots.clear();
    m_used = 0;
    m_duplicates = false;
}

void StoreIndex::reserve(std::size_t entries) {
    // At most three quarters full: probes stay short and a table for millions of entries stays small.
    std::size_t wanted = 16;
    while (wanted * 3 < entries * 4) wanted *= 2;
    if (wanted <= m_slots.size()) return;
    std::vector<Slot> old = std::move(m_slots);
    m_slots.assign(wanted, Slot{});
    const std::size_t mask = wanted - 1;
    for (const Slot& slot : old) {
        if (slot.ref == 0) continue;
        std::size_t i = slot.hash & mask;
        while (m_slots[i].ref != 0) i = (i + 1) & mask;
        m_slots[i] = slot;
    }
}

}  // namespace pinforge
