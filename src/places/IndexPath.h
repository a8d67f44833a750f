#pragma once
// The way from the root of a city index to its cursor: a stack of at most 64 (node, index) entries, each
// node pinned in the PagedFile while it is on the stack. After a successful search the top entry names
// the record found.

#include <array>
#include <cstdint>

#include "places/PagedFile.h"

namespace pinforge {

class IndexPath {
public:
    static constexpr int kMaxDepth = 64;

    struct Entry {
        unsigned char* node = nullptr;
        std::uint16_t index = 0;
    };

    explicit IndexPath(PagedFile& file) : m_file(file) {}

    // Fails when the stack is full; the node is then released.
    bool push(unsigned char* node, std::uint16_t index);
    // Takes the top entry off without releasing its node; false when empty.
    bool pop(Entry& entry);
    // Pushes (node, index), then fetches child block `child` and returns it pinned; nullptr on failure
    // (the pushed entry stays on the stack).
    unsigned char* descend(unsigned char* node, std::uint16_t index, std::int32_t child);
    // Pops every entry and releases its node unchanged; true if every release succeeded.
    bool release();
    // Forgets every entry without releasing (after the file dropped its buffers).
    void clear() { m_depth = 0; }

    bool empty() const { return m_depth == 0; }
    int depth() const { return m_depth; }
    const Entry& top() const { return m_entries[static_cast<size_t>(m_depth - 1)]; }
    const Entry& at(int i) const { return m_entries[static_cast<size_t>(i)]; }

private:
    PagedFile& m_file;
    std::array<Entry, kMaxDepth> m_entries{};
    int m_depth = 0;
};

}  // namespace pinforge
