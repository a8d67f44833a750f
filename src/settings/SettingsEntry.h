#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace pinforge {

// A (section, key, value) triple that owns its texts: what is handed to the store to copy in, and what a
// parse of the plain stream yields outside the store.
struct EntryTexts {
    std::string section;
    std::string key;
    std::string value;

    bool operator==(const EntryTexts&) const = default;
};

// What the entries of one chunk of the store's EntryPool share. It lies at the start of its chunk, whose
// size is a power of two and which lies on a multiple of it, so that an entry finds it from its own
// address alone.
struct EntryChunk {
    static constexpr std::size_t kBytes = std::size_t{1} << 16;
    static constexpr std::uint32_t kNoSection = 0xFFFFFFFF;

    const char* texts = nullptr;                              // base of the store's TextArena
    const std::vector<std::string_view>* sections = nullptr;  // the store's section names, by number
    const std::uint32_t* slotSections = nullptr;  // each slot's section, once the chunk holds several
    std::uint32_t section = kNoSection;           // else the one section of all its entries
};

// One (section, key, value) entry as the settings store holds it, in 16 bytes: its texts lie in the
// store's TextArena, the key followed by the value, named by their offset there; the section is a number
// kept with the chunk (see EntryChunk). An entry lives only in its EntryPool and is never copied. The views
// it returns are owned by the store (see SettingsStore for how long they stay valid).
class SettingsEntry {
public:
    SettingsEntry(const SettingsEntry&) = delete;
    SettingsEntry& operator=(const SettingsEntry&) = delete;

    std::string_view section() const {
        const EntryChunk& chunk = ownChunk();
        return (*chunk.sections)[chunk.slotSections ? chunk.slotSections[slot()] : chunk.section];
    }
    std::string_view key() const {
        const char* at = ownChunk().texts + m_text;
        if (sizesAhead()) [[unlikely]]
            return {at + kSizesAhead, sizeAt(at)};
        return {at, m_sizes & kKeyMask};
    }
    std::string_view value() const {
        const char* at = ownChunk().texts + m_text;
        if (sizesAhead()) [[unlikely]]
            return {at + kSizesAhead + sizeAt(at), sizeAt(at + 4)};
        return {at + (m_sizes & kKeyMask), m_sizes >> kKeyBits};
    }

    bool operator==(const EntryTexts& texts) const {
        return section() == texts.section && key() == texts.key && value() == texts.value;
    }
    friend std::ostream& operator<<(std::ostream& out, const SettingsEntry& entry) {
        return out << '(' << entry.section() << ", " << entry.key() << ", " << entry.value() << ')';
    }

private:
    friend class SettingsStore;
    friend class StoreIndex;
    friend class EntryPool;

    SettingsEntry() = default;

    // Nearly every key is shorter than 255 bytes and every value than 16 MiB: then both sizes fit in
    // m_sizes. For longer texts, m_sizes holds only kKeyMask, and both sizes lie in the arena as two
    // 32-bit words before the key.
    static constexpr unsigned kKeyBits = 8;
    static constexpr std::uint32_t kKeyMask = (1u << kKeyBits) - 1;
    static constexpr std::size_t kSizesAhead = 8;
    static bool sizesFit(std::size_t key, std::size_t value) {
        return key < kKeyMask && value < (std::size_t{1} << (32 - kKeyBits));
    }
    // The bytes the texts take in the arena.
    static std::size_t textBytes(std::size_t key, std::size_t value) {
        return (sizesFit(key, value) ? 0 : kSizesAhead) + key + value;
    }
    // Writes the texts at `at` (where textBytes() bytes are free), which is `offset` in the arena, and
    // refers the entry to them. The texts must not lie in the bytes written (as memcpy requires).
    void placeTexts(char* at, std::uint32_t offset, std::string_view key, std::string_view value) {
        m_text = offset;
        if (sizesFit(key.size(), value.size())) {
            m_sizes = static_cast<std::uint32_t>(key.size() | value.size() << kKeyBits);
        } else {
            m_sizes = kKeyMask;
            const auto keySize = static_cast<std::uint32_t>(key.size());
            const auto valueSize = static_cast<std::uint32_t>(value.size());
            std::memcpy(at, &keySize, 4);
            std::memcpy(at + 4, &valueSize, 4);
            at += kSizesAhead;
        }
        copyText(at, key);
        copyText(at + key.size(), value);
    }
    // A load copies millions of short texts: those up to 32 bytes in two overlapping moves of a fixed
    // size each, which the compiler does inline, instead of a call that first looks at the size.
    static void copyText(char* to, std::string_view text) {
        const char* from = text.data();
        const std::size_t n = text.size();
        const auto two = [&]<std::size_t kPart>() {
            char head[kPart], tail[kPart];
            std::memcpy(head, from, kPart);
            std::memcpy(tail, from + n - kPart, kPart);
            std::memcpy(to, head, kPart);
            std::memcpy(to + n - kPart, tail, kPart);
        };
        if (n > 32) {
            std::memcpy(to, from, n);
        } else if (n >= 16) {
            two.template operator()<16>();
        } else if (n >= 8) {
            two.template operator()<8>();
        } else if (n >= 4) {
            two.template operator()<4>();
        } else if (n > 0) {
            to[0] = from[0];
            to[n / 2] = from[n / 2];
            to[n - 1] = from[n - 1];
        }
    }
    bool sizesAhead() const { return (m_sizes & kKeyMask) == kKeyMask; }
    static std::uint32_t sizeAt(const char* at) {
        std::uint32_t size;
        std::memcpy(&size, at, 4);
        return size;
    }
    const EntryChunk& ownChunk() const {
        // Back from the entry to the start of its chunk by pointer arithmetic, so the compiler still knows
        // what the pointer points into.
        const char* self = reinterpret_cast<const char*>(this);
        return *reinterpret_cast<const EntryChunk*>(self - slot() * sizeof(SettingsEntry));
    }
    std::size_t slot() const {
        return (reinterpret_cast<std::uintptr_t>(this) & (EntryChunk::kBytes - 1)) / sizeof(SettingsEntry);
    }

    std::uint32_t m_hash = 0;      // of the folded name, kept by the lookup index
    std::uint32_t m_position = 0;  // its place in the store's order
    std::uint32_t m_text = 0;      // offset of its texts in the store's TextArena
    std::uint32_t m_sizes = 0;     // key size in the low bits, value size above (see kKeyMask)
};

static_assert(sizeof(SettingsEntry) == 16);

}  // namespace pinforge
