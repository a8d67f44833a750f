#pragma once
// Zeroed memory for large tables that are written and read at random, such as the settings store's
// index. A block of 2 MiB and more comes straight from the system, which hands out fresh pages already
// zeroed, and is asked to back it with large pages: building a table of millions of slots then costs a
// few large-page faults instead of one fault per 4 KiB page, and a lookup in it one cache miss instead of
// a cache miss and an address-translation miss. Where the system keeps its pages small, it is ordinary
// zeroed memory. Smaller blocks come from calloc.

#include <cstddef>
#include <utility>

namespace pinforge {

class ZeroedBlock {
public:
    ZeroedBlock() = default;
    // Throws std::bad_alloc when there is no memory, as operator new does.
    explicit ZeroedBlock(std::size_t bytes);
    ZeroedBlock(ZeroedBlock&& other) noexcept
        : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)) {}
    ZeroedBlock& operator=(ZeroedBlock&& other) noexcept {
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        return *this;
    }
    ~ZeroedBlock();

    void* data() const { return m_data; }
    std::size_t size() const { return m_size; }

private:
    void* m_data = nullptr;
    std::size_t m_size = 0;
};

}  // namespace pinforge
