// Country index files that break the format: each must give "not found" or an unavailable slot, never a
// crash, a hang or a read past a buffer, and no block may stay pinned after a lookup.

#include <gtest/gtest.h>

#include <functional>

#include "IndexFixture.h"
#include "places/CityLookup.h"

namespace pinforge {
namespace {

using testing::TempFolder;
namespace node = index_node;

constexpr int kSlotD = 3;

// 20 cities in nodes of at most 2 records: a tree of 3 levels. The builder numbers nodes depth first, so
// block 1 is the root, block 2 its first child and block 3 the first leaf.
std::vector<CityRecord> twentyCities() {
    std::vector<std::string> names;
    for (char c = 'A'; c < 'A' + 20; ++c) names.push_back(std::string("Stadt ") + c);
    return testing::numberedRecords(names);
}

size_t blockOffset(int block) {
    return 14 + static_cast<size_t>(block - 1) * node::kBlockSize;
}

void putInt32(std::string& file, size_t offset, std::int32_t value) {
    node::writeInt32(reinterpret_cast<unsigned char*>(file.data() + offset), value);
}
void putInt16(std::string& file, size_t offset, std::int16_t value) {
    node::writeInt16(reinterpret_cast<unsigned char*>(file.data() + offset), value);
}
size_t childOffset(int block, int k) {
    return blockOffset(block) + node::kChildrenOffset + k * node::kChildEntrySize;
}

struct Damage {
    std::string name;
    std::function<void(std::string&)> apply;
    bool available;  // the slot still opens
    bool anyFound;   // some city is still found
};

std::vector<Damage> damages() {
    return {
        {"header block size 4096", [](std::string& f) { putInt16(f, 0, 4096); }, false, false},
        {"root block 0", [](std::string& f) { putInt32(f, 6, 0); }, false, false},
        {"header cut short", [](std::string& f) { f.resize(9); }, false, false},
        // Every search descends to a leaf, so once the first leaf is gone nothing is found any more.
        {"file cut inside block 3", [](std::string& f) { f.resize(blockOffset(3) + 100); }, true, false},
        {"file cut inside the last block", [](std::string& f) { f.resize(f.size() - 1); }, true, true},
        {"root outside the file", [](std::string& f) { putInt32(f, 6, 99999); }, true, false},
        {"root count 65", [](std::string& f) { putInt16(f, blockOffset(1), 65); }, true, false},
        {"root count -1", [](std::string& f) { putInt16(f, blockOffset(1), -1); }, true, false},
        {"leaf count 64 of garbage", [](std::string& f) { putInt16(f, blockOffset(3), 64); }, true, true},
        {"child outside the file", [](std::string& f) { putInt32(f, childOffset(1, 0), 1000000); }, true,
         true},
        {"negative child", [](std::string& f) { putInt32(f, childOffset(1, 1), -7); }, true, true},
        {"child is the root", [](std::string& f) { putInt32(f, childOffset(2, 0), 1); }, true, true},
        {"child is the node itself", [](std::string& f) { putInt32(f, childOffset(1, 0), 1); }, true, true},
        {"search names without NUL",
         [](std::string& f) {
             for (int block = 1; block <= 4; ++block)
                 for (int r = 0; r < node::kMaxRecords; ++r)
                     for (int field = 0; field < 3; ++field)
                         f.replace(blockOffset(block) + node::kRecordsOffset + r * node::kRecordSize +
                                       field * node::kFieldSize,
                                   node::kFieldSize, std::string(node::kFieldSize, 'Q'));
         },
         true, true},
    };
}

void expectRecovered(CountryIndexTable& table) {
    EXPECT_EQ(table.index(kSlotD).paged().pinnedCount(), 0);
    EXPECT_EQ(table.index(kSlotD).paged().checkInvariants(), "");
    EXPECT_TRUE(table.index(kSlotD).path().empty());
}

TEST(DamagedIndex, YieldsNotFoundOrAnUnavailableSlotAndLeavesNothingPinned) {
    const std::vector<CityRecord> cities = twentyCities();
    std::vector<std::string> keys;
    for (const CityRecord& c : cities) keys.push_back(c.searchName);
    keys.push_back(std::string(31, 'Q'));
    keys.push_back("");
    for (const Damage& damage : damages()) {
        SCOPED_TRACE(damage.name);
        TempFolder folder;
        const std::string path = folder.file("D_01.dat");
        testing::buildOrFail(path, cities, 2);
        std::string bytes = testing::readFile(path);
        ASSERT_EQ(bytes.size(), 14u + 13u * node::kBlockSize);  // 1 + 3 + 9 nodes
        damage.apply(bytes);
        testing::writeFile(path, bytes);

        CountryIndexTable table;
        table.openAll(folder.path());
        EXPECT_EQ(table.isAvailable(kSlotD), damage.available);
        bool anyFound = false;
        for (int round = 0; round < 2; ++round) {
            for (const std::string& key : keys) {
                const std::optional<CityRecord> found = lookupCityInSlot(table, kSlotD, key);
                if (found) {
                    anyFound = true;
                    EXPECT_LE(found->displayName.size(), 32u);
                }
                expectRecovered(table);
            }
        }
        EXPECT_EQ(anyFound, damage.anyFound);
        if (!damage.available) {
            EXPECT_EQ(table.index(kSlotD).paged().blocksRead(), 0);
        }
    }
}

TEST(DamagedIndex, AChainDeeperThanThePathEndsTheSearch) {
    TempFolder folder;
    std::string bytes(14, '\0');
    putInt16(bytes, 0, node::kBlockSize);
    putInt32(bytes, 6, 1);
    constexpr int kDepth = 80;
    for (int block = 1; block <= kDepth; ++block) {
        std::string nodeBytes(node::kBlockSize, '\0');
        auto* data = reinterpret_cast<unsigned char*>(nodeBytes.data());
        node::writeInt16(data, 1);
        node::setRecord(data, 0, CityRecord{"M", "M", "1,1"});
        if (block < kDepth) node::setChild(data, 0, block + 1, 0);
        bytes += nodeBytes;
    }
    testing::writeFile(folder.file("D_01.dat"), bytes);
    CountryIndexTable table;
    table.openAll(folder.path());
    ASSERT_TRUE(table.isAvailable(kSlotD));
    EXPECT_FALSE(lookupCityInSlot(table, kSlotD, "A").has_value());  // would descend past 64 levels
    expectRecovered(table);
    EXPECT_FALSE(lookupCityInSlot(table, kSlotD, "M").has_value());
    expectRecovered(table);
    EXPECT_FALSE(lookupCityInSlot(table, kSlotD, "Z").has_value());  // the last level is a leaf
    expectRecovered(table);
}

}  // namespace
}  // namespace pinforge
