#pragma once
// Memory taken from the system in whole pages, for the settings store's large buffers: a stretch of
// address space reserved once, of which a leading part is made usable as it is needed. It never moves, and
// pages inside it can be given back while the rest stays in use, which heap memory cannot do. Pages that
// were never written or were given back cost no memory; they read as zeros.

#include <cstddef>
#include <cstdint>

namespace pinforge {

class MappedPages {
public:
    MappedPages() = default;
    // Reserves `capacity` bytes (rounded up to whole pages), none of them usable yet. An empty object when
    // the system refuses.
    explicit MappedPages(std::size_t capacity);
    ~MappedPages();
    MappedPages(MappedPages&& other) noexcept;
    MappedPages& operator=(MappedPages&& other) noexcept;
    MappedPages(const MappedPages&) = delete;
    MappedPages& operator=(const MappedPages&) = delete;

    static std::size_t pageSize();

    bool reserved() const { return m_data != nullptr; }
    std::uint8_t* data() const { return m_data; }
    std::size_t capacity() const { return m_capacity; }
    // How many leading bytes may be read and written.
    std::size_t usable() const { return m_usable; }

    // Makes the first `bytes` usable (in whole pages, and in steps that keep the calls few). False, with
    // nothing changed, beyond the capacity or when the system refuses.
    bool makeUsable(std::size_t bytes);
    // Gives back the whole pages inside [from, to); they read as zeros afterwards. Requires: no other
    // thread uses those bytes meanwhile.
    void release(std::size_t from, std::size_t to) const;

private:
    void reset();

    std::uint8_t* m_data = nullptr;
    std::size_t m_capacity = 0;
    std::size_t m_usable = 0;
};

}  // namespace pinforge
