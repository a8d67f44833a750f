// Fuzzes the city index reader: any bytes as a country index file, searched in every mode and direction
// with keys taken from the file itself. A search may fail, but must never crash or read outside a block,
// and after the lookup's recovery (release the path, unpin all) no block may stay pinned.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "places/CityIndex.h"
#include "places/IndexNode.h"

namespace {

std::string& scratchPath() {
    static std::string path = [] {
        std::string pattern = "/tmp/fuzz_city_index_XXXXXX";
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0) std::abort();
        ::close(fd);
        std::remove(pattern.c_str());  // only the unique name is kept; each input creates the file anew
        return pattern;
    }();
    return path;
}

void check(pinforge::CityIndex& index) {
    if (index.paged().pinnedCount() != 0 || !index.path().empty()) std::abort();
    const std::string problem = index.paged().checkInvariants();
    if (!problem.empty()) {
        std::fprintf(stderr, "cache invariant broken: %s\n", problem.c_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace node = pinforge::index_node;
    const std::string& path = scratchPath();
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return 0;
    if (size > 0) std::fwrite(data, 1, size, out);
    std::fclose(out);

    // Keys: a few fixed ones and the search names of the first records of the first blocks.
    std::vector<std::string> keys = {"", "a", "M\xFCnchen", "zzzz", std::string(31, 'Q')};
    for (std::size_t block = 0; block < 4; ++block) {
        for (std::size_t r = 0; r < 3; ++r) {
            const std::size_t at =
                14 + block * node::kBlockSize + node::kRecordsOffset + r * node::kRecordSize;
            if (at + node::kFieldSize > size) break;
            const char* field = reinterpret_cast<const char*>(data + at);
            std::size_t length = 0;
            while (length < node::kFieldSize && field[length] != '\0') ++length;
            keys.emplace_back(field, length);
        }
    }

    pinforge::CityIndex index;
    // The unused header byte chooses the cache size, so that eviction and reuse get exercised too.
    if (size > 3 && (data[3] & 1)) (void)index.paged().setCacheLimit(12288000);
    const bool opened = index.open(path);
    std::remove(path.c_str());  // the open file stays readable; nothing is left behind in /tmp
    if (!opened) return 0;
    for (const std::string& key : keys) {
        using Index = pinforge::CityIndex;
        for (const Index::FindMode mode : {Index::FindMode::EqualKey, Index::FindMode::LeafPosition}) {
            for (int direction = -3; direction <= 3; ++direction) {
                if (index.find(key, mode, static_cast<Index::Direction>(direction))) {
                    (void)index.cursorRecord();
                    (void)index.releasePath();
                } else {
                    (void)index.releasePath();
                    (void)index.unpinAll();
                }
                check(index);
            }
        }
    }
    if (!index.close()) std::abort();  // read-only, nothing dirty: closing cannot fail
    return 0;
}
