#include "settings/TextArena.h"

#include <algorithm>
#include <cstring>

namespace pinforge {

std::string_view TextArena::copy(std::string_view text) {
    constexpr std::string_view kNothing = "";  // never a null pointer, even for nothing
    if (text.empty()) return kNothing;
    if (text.size() > m_left) {
        // Small blocks while a store is young, larger ones once it grows; a big text gets a block of its own.
        constexpr std::size_t kMinBlock = 4096, kMaxBlock = std::size_t{1} << 20;
        const std::size_t block = std::max(
            text.size(), std::min(kMaxBlock, kMinBlock << std::min<std::size_t>(m_blocks.size(), 8)));
        m_blocks.push_back(std::make_unique_for_overwrite<char[]>(block));
        m_free = m_blocks.back().get();
        m_left = block;
    }
    char* at = m_free;
    std::memcpy(at, text.data(), text.size());
    m_free += text.size();
    m_left -= text.size();
    return {at, text.size()};
}

void TextArena::clear() {
    m_blocks.clear();
    m_free = nullptr;
    m_left = 0;
}

}  // namespace pinforge
