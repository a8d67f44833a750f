#include "settings/TextArena.h"

#include <cstring>
#include <new>

namespace pinforge {

TextArena::TextArena() {
    // Address space only; a system that refuses 4 GiB of it (a limit on a process's address space)
    // still gets an arena, of less.
    for (std::size_t capacity = kCapacity; capacity >= (std::size_t{1} << 24) && !m_pages.reserved();
         capacity /= 4)
        m_pages = MappedPages(capacity);
    if (!m_pages.reserved()) throw std::bad_alloc();
}

std::uint32_t TextArena::extendUsable(std::size_t bytes) {
    if (bytes > m_pages.capacity() - m_size || !m_pages.makeUsable(m_size + bytes)) throw std::bad_alloc();
    const auto offset = static_cast<std::uint32_t>(m_size);
    m_size += bytes;
    return offset;
}

std::string_view TextArena::copy(std::string_view text) {
    const std::uint32_t at = extend(text.size());
    if (!text.empty()) std::memcpy(base() + at, text.data(), text.size());
    return {base() + at, text.size()};
}

void TextArena::clear() {
    m_pages.release(0, m_pages.usable());
    m_size = 0;
}

}  // namespace pinforge
