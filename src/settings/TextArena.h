#pragma once
// Append-only home for texts the settings store owns in bulk (names and values of added entries, section
// names): copies stay where they are until the arena is cleared. Texts are never freed one by one.

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace pinforge {

class TextArena {
public:
    // A stable copy of the text.
    std::string_view copy(std::string_view text);
    void clear();

private:
    std::vector<std::unique_ptr<char[]>> m_blocks;
    char* m_free = nullptr;  // the unused end of the last block
    std::size_t m_left = 0;
};

}  // namespace pinforge
