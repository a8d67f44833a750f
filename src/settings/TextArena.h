#pragma once
// Home of every text the settings store holds: the sections, keys and values of loaded and of added
// entries, appended one after the other into one stretch of address space that is reserved for the
// store's lifetime. Nothing in it ever moves, so an entry names its texts by a 32-bit offset from the one
// base, and a text stays where it is until the arena is cleared. Texts are never freed one by one.
//
// Appending past the arena's 4 GiB (or past what the system lets it reserve) throws std::bad_alloc, as any
// allocation does when memory runs out.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "settings/MappedPages.h"

namespace pinforge {

class TextArena {
public:
    static constexpr std::size_t kCapacity = std::size_t{1} << 32;

    // Throws std::bad_alloc where the system refuses to reserve even a little address space.
    TextArena();

    // The base that offsets count from; the same for the arena's whole life.
    char* base() const { return reinterpret_cast<char*>(m_pages.data()); }
    std::size_t size() const { return m_size; }

    // Room for `bytes` more at the end, returned as its offset; the caller fills it.
    std::uint32_t extend(std::size_t bytes) {
        if (bytes <= m_pages.usable() - m_size) [[likely]] {
            const auto offset = static_cast<std::uint32_t>(m_size);
            m_size += bytes;
            return offset;
        }
        return extendUsable(bytes);
    }
    // A copy of the text at the end, never a null pointer, also when empty.
    std::string_view copy(std::string_view text);
    // Forgets every text and gives back their pages.
    void clear();

private:
    std::uint32_t extendUsable(std::size_t bytes);

    MappedPages m_pages;
    std::size_t m_size = 0;
};

}  // namespace pinforge
