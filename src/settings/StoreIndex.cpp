#include "settings/StoreIndex.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <thread>

#include "platform/AsciiFold.h"
#include "platform/Parallel.h"

namespace pinforge {
namespace {

constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

std::uint64_t mix(std::uint64_t h, std::uint64_t word) {
    h = (h ^ word) * kMultiplier;
    return h ^ (h >> 32);
}

std::uint64_t load4(const char* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

std::uint64_t byteAt(const char* p, std::size_t i) {
    return static_cast<unsigned char>(p[i]);
}

// The words that together hold every byte of a text of n bytes and none beyond it, in as few loads as
// possible and without a loop over single bytes (whose varying length the processor mispredicts): 8-byte
// words, the last ending at n and overlapping the one before; for 4 to 7 bytes two overlapping 4-byte
// halves; for 1 to 3 bytes, bytes 0, n / 2 and n - 1. use(word) is called once per word, with word(p)
// giving that word of the text at p; texts of one size thus give words from the same places, and two of
// them are equal exactly when all their words are.
template <typename Use>
void forEachWord(std::size_t n, Use&& use) {
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 < n; i += 8) use([i](const char* p) { return load8(p + i); });
        use([n](const char* p) { return load8(p + n - 8); });
    } else if (n >= 4) {
        use([n](const char* p) { return load4(p) | load4(p + n - 4) << 32; });
    } else if (n > 0) {
        use([n](const char* p) { return byteAt(p, 0) | byteAt(p, n / 2) << 8 | byteAt(p, n - 1) << 16; });
    }
}

// Hashes the text case-blind: each word with the 0x20 bit of every byte set, which makes A-Z equal a-z
// in one operation (and a few other pairs too, such as \xC4 and \xE4: those hash alike and are told apart
// by the comparison). The length goes in too, so that texts of different lengths whose words happen to
// agree still hash apart.
std::uint64_t mixCaseBlind(std::uint64_t h, std::string_view text) {
    constexpr std::uint64_t kCaseBits = 0x2020202020202020ull;
    forEachWord(text.size(), [&](auto word) { h = mix(h, word(text.data()) | kCaseBits); });
    return mix(h, text.size());
}

// Whether the stored text of wanted.size() bytes equals `wanted`, folded. The loop runs on the caller's
// length, known long before the stored text arrives from memory, and has no early exit to mispredict.
// Names are nearly always asked for as they were stored, so the bytes are compared as they are first.
bool sameFolded(const char* stored, std::string_view wanted) {
    std::uint64_t difference = 0;
    forEachWord(wanted.size(), [&](auto word) { difference |= word(stored) ^ word(wanted.data()); });
    return difference == 0 || equalsIgnoreAsciiCase({stored, wanted.size()}, wanted);
}

}  // namespace

std::uint64_t StoreIndex::hash(std::string_view section, std::string_view key) {
    return mixCaseBlind(mixCaseBlind(0xCBF29CE484222325ull, section), key);
}

std::size_t StoreIndex::findSlot(std::string_view section, std::string_view key, std::uint32_t h) const {
    if (m_slots.empty()) return kNotFound;
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (slot.ref == 0) return kNotFound;
        if (slot.hash != h) continue;
        const SettingsEntry& entry = m_pool[slot.ref - 1];
        const std::string_view storedKey = entry.key(), storedSection = entry.section();
        if (storedKey.size() == key.size() && sameFolded(storedKey.data(), key) &&
            storedSection.size() == section.size() && sameFolded(storedSection.data(), section))
            return i;
    }
}

std::uint32_t StoreIndex::find(std::string_view section, std::string_view key, std::uint32_t hash) const {
    const std::size_t i = findSlot(section, key, hash);
    return i == kNotFound ? kNone : m_slots[i].ref - 1;
}

bool StoreIndex::insert(std::uint32_t id) {
    if ((m_used + 1) * 4 > m_slots.size() * 3) reserve(m_used + 1);
    return insertHashed(id, hashOf(id));
}

bool StoreIndex::sameName(std::uint32_t id, std::uint32_t otherId) const {
    const SettingsEntry& a = m_pool[id];
    const SettingsEntry& b = m_pool[otherId];
    return equalsIgnoreAsciiCase(a.key(), b.key()) && equalsIgnoreAsciiCase(a.section(), b.section());
}

bool StoreIndex::insertHashed(std::uint32_t id, std::uint32_t h) {
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = h & mask;
    for (; m_slots[i].ref != 0; i = (i + 1) & mask) {
        if (m_slots[i].hash == h && sameName(m_slots[i].ref - 1, id)) {
            m_duplicates = true;
            return false;
        }
    }
    m_slots[i] = Slot{h, id + 1};
    ++m_used;
    return true;
}

void StoreIndex::insertAll(const std::vector<std::uint32_t>& ids) {
    reserve(m_used + ids.size());  // no growth on the way
    constexpr std::size_t kOnThreadsFrom = std::size_t{1} << 17;
    const std::size_t threads = std::min<std::size_t>(16, std::max(1u, std::thread::hardware_concurrency()));
    if (ids.size() < kOnThreadsFrom || m_used != 0 || threads == 1)
        insertOneByOne(ids);
    else
        insertOnThreads(ids, threads);
}

void StoreIndex::insertOneByOne(const std::vector<std::uint32_t>& ids) {
    // Hashing a few entries ahead and fetching their slots early overlaps the cache misses.
    const std::size_t count = ids.size();
    constexpr std::size_t kAhead = 16;
    std::uint32_t ahead[kAhead];
    for (std::size_t i = 0; i < count && i < kAhead; ++i) prefetchSlot(ahead[i] = hashOf(ids[i]));
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t h = ahead[i % kAhead];
        if (i + kAhead < count) prefetchSlot(ahead[i % kAhead] = hashOf(ids[i + kAhead]));
        (void)insertHashed(ids[i], h);
    }
}

// The table is cut into stretches of equal size; a thread owns every stretch whose number leaves its own
// remainder, and inserts, in id order, exactly the entries whose home slot lies in a stretch of its own,
// probing no further than that stretch's end. One name always has one home, so every name is inserted by
// one thread in id order, and the first entry of a name is the one recorded, as one by one. An entry whose
// probe runs off the end of its stretch (rare below three quarters full) is left for afterwards, when it is
// inserted one by one in id order; every later entry of its name is left too, since it would probe the
// same slots. What comes out is a table in which every probe sequence is unbroken, as linear probing
// needs; only the slots of entries in crowded places may differ from an insert one by one.
void StoreIndex::insertOnThreads(const std::vector<std::uint32_t>& ids, std::size_t threads) {
    const std::size_t count = ids.size();
    const std::size_t mask = m_slots.size() - 1;
    constexpr std::size_t kStretches = 256;  // the table has at least 2^18 slots here
    const auto stretchBits = static_cast<unsigned>(std::countr_zero(m_slots.size() / kStretches));
    std::array<std::uint8_t, kStretches> owner{};
    for (std::size_t st = 0; st < kStretches; ++st) owner[st] = static_cast<std::uint8_t>(st % threads);

    // First each thread hashes a consecutive share of the entries and sorts them, in order, by the thread
    // that owns their home: mine[t][o] are the positions in ids, among those thread t hashed, that thread
    // o inserts. So the inserting threads read only their own entries, and read them in id order.
    const auto hashes = std::make_unique_for_overwrite<std::uint32_t[]>(count);
    std::vector<std::vector<std::vector<std::uint32_t>>> mine(
        threads, std::vector<std::vector<std::uint32_t>>(threads));
    forEachStretch(count, threads, [&](std::size_t t, std::size_t first, std::size_t last) {
        for (std::vector<std::uint32_t>& list : mine[t]) list.reserve((last - first) / threads * 9 / 8 + 16);
        for (std::size_t i = first; i < last; ++i) {
            const std::uint32_t h = hashes[i] = hashOf(ids[i]);
            mine[t][owner[(h & mask) >> stretchBits]].push_back(static_cast<std::uint32_t>(i));
        }
    });

    struct Outcome {
        std::vector<std::size_t> leftOver;  // positions in ids
        std::size_t placed = 0;
        bool duplicates = false;
    };
    std::vector<Outcome> outcomes(threads);
    forEachStretch(threads, threads, [&](std::size_t o, std::size_t, std::size_t) {
        Outcome& out = outcomes[o];
        // The slots a few entries ahead are fetched early, so that their cache misses overlap.
        constexpr std::size_t kAhead = 16;
        for (std::size_t t = 0; t < threads; ++t) {
            const std::vector<std::uint32_t>& list = mine[t][o];
            for (std::size_t k = 0; k < list.size(); ++k) {
                if (k + kAhead < list.size()) prefetchSlot(hashes[list[k + kAhead]]);
                const std::size_t i = list[k];
                const std::uint32_t h = hashes[i];
                const std::size_t home = h & mask;
                const std::size_t end = ((home >> stretchBits) + 1) << stretchBits;
                std::size_t s = home;
                for (; s < end && m_slots[s].ref != 0; ++s)
                    if (m_slots[s].hash == h && sameName(m_slots[s].ref - 1, ids[i])) break;
                if (s == end) {
                    out.leftOver.push_back(i);
                } else if (m_slots[s].ref != 0) {
                    out.duplicates = true;
                } else {
                    m_slots[s] = Slot{h, ids[i] + 1};
                    ++out.placed;
                }
            }
        }
    });
    std::vector<std::size_t> leftOver;
    for (const Outcome& out : outcomes) {
        m_used += out.placed;
        m_duplicates = m_duplicates || out.duplicates;
        leftOver.insert(leftOver.end(), out.leftOver.begin(), out.leftOver.end());
    }
    std::sort(leftOver.begin(), leftOver.end());
    for (const std::size_t i : leftOver) (void)insertHashed(ids[i], hashes[i]);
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
    m_slots = {};
    m_used = 0;
    m_duplicates = false;
}

void StoreIndex::reserve(std::size_t entries) {
    // At most three quarters full: probes stay short and a table for millions of entries stays small.
    std::size_t wanted = 16;
    while (wanted * 3 < entries * 4) wanted *= 2;
    if (wanted <= m_slots.size()) return;
    const SlotTable old = std::exchange(m_slots, SlotTable(wanted));
    const std::size_t mask = wanted - 1;
    for (std::size_t j = 0; j < old.size(); ++j) {
        const Slot& slot = old[j];
        if (slot.ref == 0) continue;
        std::size_t i = slot.hash & mask;
        while (m_slots[i].ref != 0) i = (i + 1) & mask;
        m_slots[i] = slot;
    }
}

}  // namespace pinforge
