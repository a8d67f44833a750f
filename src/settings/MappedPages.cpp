#include "settings/MappedPages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace pinforge {
namespace {

std::size_t roundUp(std::size_t bytes, std::size_t page) {
    return (bytes + page - 1) / page * page;
}

}  // namespace

std::size_t MappedPages::pageSize() {
    static const std::size_t size = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return size;
}

MappedPages::MappedPages(std::size_t capacity) {
    if (capacity == 0) return;
    const std::size_t bytes = roundUp(capacity, pageSize());
    // Reserved without access: address space only, which no setting of the system's memory accounting
    // charges for until a part is made usable.
    void* at = ::mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (at == MAP_FAILED) return;
    m_data = static_cast<std::uint8_t*>(at);
    m_capacity = bytes;
}

MappedPages::~MappedPages() {
    reset();
}

MappedPages::MappedPages(MappedPages&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)),
      m_capacity(std::exchange(other.m_capacity, 0)),
      m_usable(std::exchange(other.m_usable, 0)) {}

MappedPages& MappedPages::operator=(MappedPages&& other) noexcept {
    if (this != &other) {
        reset();
        m_data = std::exchange(other.m_data, nullptr);
        m_capacity = std::exchange(other.m_capacity, 0);
        m_usable = std::exchange(other.m_usable, 0);
    }
    return *this;
}

void MappedPages::reset() {
    if (m_data) ::munmap(m_data, m_capacity);
    m_data = nullptr;
    m_capacity = m_usable = 0;
}

bool MappedPages::makeUsable(std::size_t bytes) {
    if (bytes <= m_usable) return true;
    if (bytes > m_capacity) return false;
    // Growing by at least an eighth (and 1 MiB) keeps the calls few for a buffer that grows text by text;
    // where the system refuses that much, the bytes asked for may still be had.
    constexpr std::size_t kMinStep = std::size_t{1} << 20;
    const std::size_t exact = roundUp(bytes, pageSize());
    const std::size_t step = std::max(m_usable / 8, kMinStep);
    for (const std::size_t wanted :
         {std::min(m_capacity, std::max(exact, roundUp(m_usable + step, pageSize()))), exact})
        if (::mprotect(m_data + m_usable, wanted - m_usable, PROT_READ | PROT_WRITE) == 0) {
            m_usable = wanted;
            return true;
        }
    return false;
}

void MappedPages::release(std::size_t from, std::size_t to) const {
    from = roundUp(from, pageSize());
    to = std::min(to, m_usable) / pageSize() * pageSize();
    if (from >= to) return;
    (void)::madvise(m_data + from, to - from, MADV_DONTNEED);
}

}  // namespace pinforge
