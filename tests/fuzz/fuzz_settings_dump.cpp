// Feeds arbitrary bytes to the reader of `settings load`'s JSON lines, the way a hand-edited dump arrives.
// Whatever it accepts must come back unchanged through `settings dump`'s writer and the reader again.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "cli/SettingsDumpFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const pinforge::cli::DumpReading read = pinforge::cli::readDumpLines(in);
    if (read.failedLine != 0 && read.reason.empty()) __builtin_trap();

    std::string dumped;
    for (const pinforge::EntryTexts& entry : read.entries)
        dumped += pinforge::cli::dumpLine(entry.section, entry.key, entry.value);
    std::istringstream again(dumped);
    const pinforge::cli::DumpReading reread = pinforge::cli::readDumpLines(again);
    if (reread.failedLine != 0 || reread.entries != read.entries) __builtin_trap();
    return 0;
}
