#include "platform/ZeroedBlock.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace pinforge {
namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;

}  // namespace

ZeroedBlock::ZeroedBlock(std::size_t bytes) : m_size(bytes) {
    if (bytes == 0) return;
    if (bytes < kLargePage) {
        m_data = std::calloc(1, bytes);
        if (!m_data) throw std::bad_alloc();
        return;
    }
    void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) throw std::bad_alloc();
    (void)::madvise(block, bytes, MADV_HUGEPAGE);  // only a hint: without it the block is just as good
    m_data = block;
}

ZeroedBlock::~ZeroedBlock() {
    if (m_size >= kLargePage)
        (void)::munmap(m_data, m_size);
    else
        std::free(m_data);
}

}  // namespace pinforge
