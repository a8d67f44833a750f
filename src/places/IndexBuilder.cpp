#include "places/IndexBuilder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>

#include "places/IndexNode.h"
#include "places/PagedFile.h"
#include "platform/AsciiFold.h"
#include "platform/Cp1252Literal.h"

namespace pinforge {
namespace {

namespace node = index_node;

// The builder keeps a few megabytes of blocks; anything beyond is written back as it is released.
constexpr long long kBuilderCacheLimit = 4LL * 1024 * 1024;

class TreeWriter {
public:
    TreeWriter(PagedFile& file, const std::vector<CityRecord>& records, int perNode)
        : m_file(file), m_records(records), m_perNode(perNode) {}

    // Most records a tree of the given height holds: (m + 1)^height - 1, saturated.
    long long most(int height) const {
        long long value = 1;
        for (int i = 0; i < height; ++i) {
            if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<long long>::max() / 2;
            value *= m_perNode + 1;
        }
        return value - 1;
    }

    int heightFor(long long count) const {
        int height = 1;
        while (most(height) < count) ++height;
        return height;
    }

    // Writes records [first, first + count) as a subtree of exactly `height` levels and returns its
    // block number. Requires: 2^height - 1 <= count <= most(height), which holds for every child below
    // because children are chosen as few as fit and filled evenly (m >= 2 makes the ranges overlap).
    std::optional<std::int32_t> write(long long first, long long count, int height) {
        if (m_nextBlock == std::numeric_limits<std::int32_t>::max()) return std::nullopt;
        const std::int32_t number = m_nextBlock++;
        unsigned char* data = m_file.createBlock(number);
        if (!data) return std::nullopt;
        bool ok = true;
        int stored = 0;
        if (height == 1) {
            for (long long i = 0; i < count; ++i)
                node::setRecord(data, stored++, m_records[static_cast<size_t>(first + i)]);
        } else {
            long long children = 2;
            while (count > children * most(height - 1) + (children - 1)) ++children;
            const long long spread = count - (children - 1);
            long long position = first;
            for (long long c = 0; c < children && ok; ++c) {
                const long long size = spread / children + (c < spread % children ? 1 : 0);
                const std::optional<std::int32_t> child = write(position, size, height - 1);
                if (!child) {
                    ok = false;
                    break;
                }
                node::setChild(data, static_cast<int>(c), *child, static_cast<std::int32_t>(size));
                position += size;
                if (c + 1 < children)
                    node::setRecord(data, stored++, m_records[static_cast<size_t>(position++)]);
            }
        }
        node::writeInt16(data, static_cast<std::int16_t>(stored));
        ++m_blocks;
        if (!m_file.releaseBlock(data, true)) return std::nullopt;
        return ok ? std::optional<std::int32_t>(number) : std::nullopt;
    }

    int blocks() const { return m_blocks; }

private:
    PagedFile& m_file;
    const std::vector<CityRecord>& m_records;
    int m_perNode;
    std::int32_t m_nextBlock = 1;
    int m_blocks = 0;
};

}  // namespace

IndexBuildResult buildCityIndex(const std::string& path, std::vector<CityRecord> records,
                                int recordsPerNode) {
    IndexBuildResult result;
    std::stable_sort(records.begin(), records.end(), [](const CityRecord& a, const CityRecord& b) {
        return compareIgnoreAsciiCase(a.searchName, b.searchName) < 0;
    });
    if (records.size() > static_cast<size_t>(std::numeric_limits<std::int32_t>::max())) {
        result.error = "Zu viele Einträge für eine Index-Datei."_cp1252;
        return result;
    }
    const std::string temporary = path + ".tmp";
    PagedFile file(node::kBlockSize, kBuilderCacheLimit, false);
    if (!file.open(temporary, PagedFile::OpenMode::Create)) {
        result.error = "Die Index-Datei kann nicht angelegt werden.";
        return result;
    }
    TreeWriter writer(file, records, std::clamp(recordsPerNode, 2, node::kMaxRecords));
    bool ok = true;
    if (!records.empty()) {
        const auto count = static_cast<long long>(records.size());
        result.height = writer.heightFor(count);
        const std::optional<std::int32_t> root = writer.write(0, count, result.height);
        if (root)
            file.setRootBlock(*root);
        else
            ok = false;
    }
    result.blocks = writer.blocks();
    if (!file.close()) ok = false;
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        (void)std::remove(temporary.c_str());  // what is left of a failed write; nothing more to do
        result.error = "Die Index-Datei kann nicht geschrieben werden.";
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace pinforge
