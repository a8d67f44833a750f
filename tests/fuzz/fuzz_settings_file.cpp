// Feeds arbitrary bytes to the settings loader twice: once as an enciphered file (the way a damaged main.dat
// arrives) and once as a plain stream, so the parser is reached without the cipher in the way. The file is
// also loaded into a store, which must hold exactly the entries the parse read.

#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "settings/SettingsCipher.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pinforge;
    std::vector<EntryTexts> entries;
    (void)SettingsFile::parse(data, size, entries);

    entries.clear();
    const auto plain = decipher(data, size, kDefaultCipherKey);
    if (plain) (void)SettingsFile::parse(plain->data(), plain->size(), entries);

    // Deciphering where the bytes lie, as a load does, gives the same plain stream.
    std::vector<std::uint8_t> inPlace(data, data + size);
    const auto inPlaceLength = readAndDecipherInPlace(
        inPlace.data(), size, kDefaultCipherKey, [&](std::size_t offset, std::size_t n) {
            std::memcpy(inPlace.data() + offset, data + offset, n);
            return true;
        });
    if (plain.has_value() != inPlaceLength.has_value() ||
        (plain &&
         (*inPlaceLength != plain->size() || !std::equal(plain->begin(), plain->end(), inPlace.begin()))))
        __builtin_trap();

    // A folder of this run's own, removed when the run ends.
    static const struct Folder {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("pinforge-fuzz-" + std::to_string(::getpid()));
        Folder() { std::filesystem::create_directories(path); }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } folder;
    const std::string file = (folder.path / "main.dat").string();
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    SettingsFile settingsFile(file);
    settingsFile.neverCopyDamage();
    SettingsStore store(std::move(settingsFile));
    const LoadResult loaded = store.load();
    if (loaded.entriesRead != entries.size() || store.count() != entries.size()) __builtin_trap();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!(store.entryAt(i) == entries[i])) __builtin_trap();

    // Whatever was read must serialise and parse back to the same entries.
    const std::vector<std::uint8_t> again = SettingsFile::serialise(entries);
    std::vector<EntryTexts> reread;
    if (SettingsFile::parse(again.data(), again.size(), reread).status != LoadStatus::Loaded ||
        reread != entries)
        __builtin_trap();
    return 0;
}
