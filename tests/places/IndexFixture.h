#pragma once
// Helpers of the city index tests: records named by their input position, index files built in a
// temporary folder, and a walk over a file's raw bytes that checks the tree the builder wrote.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "places/CityRecord.h"
#include "places/IndexBuilder.h"
#include "places/IndexNode.h"
#include "support/TempFolder.h"

namespace pinforge::testing {

// A record whose display name tells where it stood in the input ("#12").
inline CityRecord numbered(const std::string& searchName, int position) {
    return CityRecord{searchName, "#" + std::to_string(position), std::to_string(position) + ".5,8.25"};
}

inline std::vector<CityRecord> numberedRecords(const std::vector<std::string>& searchNames) {
    std::vector<CityRecord> records;
    for (size_t i = 0; i < searchNames.size(); ++i)
        records.push_back(numbered(searchNames[i], static_cast<int>(i)));
    return records;
}

inline void buildOrFail(const std::string& path, const std::vector<CityRecord>& records, int perNode = 64) {
    const IndexBuildResult result = buildCityIndex(path, records, perNode);
    ASSERT_TRUE(result.ok) << result.error;
}

// The facts of a well-formed tree, read straight from the file.
struct TreeShape {
    int leafDepthMin = 1000;
    int leafDepthMax = 0;
    long long records = 0;
    std::vector<std::string> keysInOrder;  // search names, in-order
    std::vector<std::string> displayInOrder;
    bool countsAgree = true;  // every child entry's subtree count matches
    bool nodesValid = true;
};

inline long long walkNode(const std::string& file, std::int32_t block, int depth, TreeShape& shape) {
    namespace node = index_node;
    const size_t offset = 14 + static_cast<size_t>(block - 1) * node::kBlockSize;
    if (block <= 0 || offset + node::kBlockSize > file.size() || depth > 64) {
        shape.nodesValid = false;
        return 0;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(file.data() + offset);
    const std::optional<int> count = node::recordCount(data);
    if (!count || *count == 0) {
        shape.nodesValid = false;
        return 0;
    }
    long long total = *count;
    const bool leaf = node::isLeaf(data);
    for (int i = 0; i <= *count; ++i) {
        if (!leaf) {
            const long long below = walkNode(file, node::childBlock(data, i), depth + 1, shape);
            if (below != node::childRecords(data, i)) shape.countsAgree = false;
            total += below;
        }
        if (i < *count) {
            shape.keysInOrder.emplace_back(node::field(data, i, node::kSearchName));
            shape.displayInOrder.emplace_back(node::field(data, i, node::kDisplayName));
        }
    }
    if (leaf) {
        shape.leafDepthMin = std::min(shape.leafDepthMin, depth);
        shape.leafDepthMax = std::max(shape.leafDepthMax, depth);
    }
    return total;
}

inline TreeShape treeShape(const std::string& path) {
    const std::string file = readFile(path);
    TreeShape shape;
    if (file.size() < 14) {
        shape.nodesValid = false;
        return shape;
    }
    const auto root = index_node::readInt32(reinterpret_cast<const unsigned char*>(file.data() + 6));
    if (root != 0) shape.records = walkNode(file, root, 1, shape);
    return shape;
}

}  // namespace pinforge::testing
