// Feeds arbitrary bytes to the settings loader twice: once as an enciphered file (the way a damaged main.dat
// arrives) and once as a plain stream, so the parser is reached without the cipher in the way.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "settings/SettingsCipher.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pinforge;
    std::vector<SettingsEntry> entries;
    (void)SettingsFile::parse(data, size, entries);

    entries.clear();
    if (const auto plain = decipher(data, size, std::string(kDefaultCipherKey)))
        (void)SettingsFile::parse(plain->data(), plain->size(), entries);

    // Whatever was read must serialise and parse back to the same entries.
    std::vector<const SettingsEntry*> pointers;
    for (const SettingsEntry& entry : entries) pointers.push_back(&entry);
    const std::vector<std::uint8_t> again = SettingsFile::serialise(pointers);
    std::vector<SettingsEntry> reread;
    if (SettingsFile::parse(again.data(), again.size(), reread).status != LoadStatus::Loaded ||
        reread != entries)
        __builtin_trap();
    return 0;
}
