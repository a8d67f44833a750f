#include "platform/FreshMemory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include "platform/Parallel.h"

namespace pinforge {
namespace {

// Linux 5.14 and later; older systems say EINVAL, and the pages then come with the writes as before.
#ifdef MADV_POPULATE_WRITE
constexpr int kPopulateWrite = MADV_POPULATE_WRITE;
#else
constexpr int kPopulateWrite = 23;
#endif

// Below this, the threads cost more than the faults they save.
constexpr std::size_t kPagesPerThread = 512;  // 2 MiB

}  // namespace

void prefaultForWriting(void* begin, std::size_t bytes) {
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(begin) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(begin) + bytes + page - 1) & ~(page - 1);
    const std::size_t pages = (end - first) / page;
    forEachStretch(
        pages, stretchCount(pages, kPagesPerThread), [&](std::size_t, std::size_t from, std::size_t to) {
            // A failure only means the pages come with the writes.
            (void)::madvise(reinterpret_cast<void*>(first + from * page), (to - from) * page, kPopulateWrite);
        });
}

}  // namespace pinforge
