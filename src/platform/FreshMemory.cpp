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
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    // Whole pages from the one that holds the first byte: pointer arithmetic from there, not integers.
    const std::size_t offset = reinterpret_cast<std::uintptr_t>(begin) & (page - 1);
    char* const first = static_cast<char*>(begin) - offset;
    const std::size_t pages = (offset + bytes + page - 1) / page;
    forEachStretch(pages, stretchCount(pages, kPagesPerThread),
                   [&](std::size_t, std::size_t from, std::size_t to) {
                       // A failure only means the pages come with the writes.
                       (void)::madvise(first + from * page, (to - from) * page, kPopulateWrite);
                   });
}

}  // namespace pinforge
