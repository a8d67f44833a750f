#pragma once
// Fresh memory made present before it is written. A thread's first write to each page of a large new
// allocation stops it for a fault of its own (about 1.6 µs a page on the machines this was measured on),
// so tens of megabytes written by one thread spend most of their time there. The pages are asked for on
// several threads at once instead. Pages already present are left as they are, and where the system has no
// such request nothing happens.

#include <cstddef>

namespace pinforge {

void prefaultForWriting(void* begin, std::size_t bytes);

}  // namespace pinforge
