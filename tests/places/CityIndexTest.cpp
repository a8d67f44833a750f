// The index builder and CityIndex::find on trees of every shape: tiny nodes for deep trees, runs of equal
// keys across node and level boundaries, every mode and direction against a reference over the sorted input.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "IndexFixture.h"
#include "places/CityIndex.h"
#include "platform/AsciiFold.h"

namespace pinforge {
namespace {

using testing::TempFolder;

// What find(key, EqualKey, direction) must put under the cursor, computed over the records in key order
// (stable: equal keys keep input order). -1 means "not found" (empty path).
int expectedPosition(const std::vector<CityRecord>& sorted, const std::string& key, int direction) {
    const auto cmp = [&](size_t i) { return compareIgnoreAsciiCase(sorted[i].searchName, key); };
    int firstEqual = -1, lastEqual = -1, lastBelow = -1, firstAbove = -1;
    for (size_t i = 0; i < sorted.size(); ++i) {
        const int c = cmp(i);
        if (c < 0) lastBelow = static_cast<int>(i);
        if (c == 0 && firstEqual < 0) firstEqual = static_cast<int>(i);
        if (c == 0) lastEqual = static_cast<int>(i);
        if (c > 0 && firstAbove < 0) firstAbove = static_cast<int>(i);
    }
    switch (direction) {
        case -1:
            return firstEqual;
        case 1:
            return lastEqual;
        case -2:
            return firstEqual >= 0 ? firstEqual : lastBelow;
        case 2:
            return lastEqual >= 0 ? lastEqual : firstAbove;
        case -3:
            return lastBelow;
        case 3:
            return firstAbove;
    }
    return -2;
}

std::vector<CityRecord> sortedCopy(std::vector<CityRecord> records) {
    std::stable_sort(records.begin(), records.end(), [](const CityRecord& a, const CityRecord& b) {
        return compareIgnoreAsciiCase(a.searchName, b.searchName) < 0;
    });
    return records;
}

// Search names with long runs of equal keys (in mixed case) among single ones.
std::vector<std::string> keysWithRuns(int count, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::string> names;
    const std::vector<std::string> stems = {"Berg",
                                            "BERG",
                                            "berg",
                                            "Au",
                                            "Zell",
                                            "Zell am See",
                                            "\xD6hringen",
                                            "\xF6hringen",
                                            "Aach",
                                            "Stra\xDF"
                                            "e"};
    for (int i = 0; i < count; ++i) {
        if (random() % 3 == 0)
            names.push_back(stems[random() % stems.size()]);
        else
            names.push_back("Ort" + std::to_string(random() % 500));
    }
    return names;
}

void expectNothingPinned(CityIndex& index) {
    EXPECT_EQ(index.paged().pinnedCount(), 0);
    EXPECT_EQ(index.paged().checkInvariants(), "");
}

TEST(IndexBuilder, WritesBalancedTreesWithSubtreeCountsForAnyNodeSize) {
    TempFolder folder;
    for (const int perNode : {2, 3, 5, 64}) {
        for (const int count : {0, 1, 2, 3, 7, 8, 26, 27, 80, 341, 1000}) {
            SCOPED_TRACE("records per node " + std::to_string(perNode) + ", records " +
                         std::to_string(count));
            const std::vector<CityRecord> records = testing::numberedRecords(keysWithRuns(count, 7));
            const std::string path = folder.file("tree.dat");
            testing::buildOrFail(path, records, perNode);
            const testing::TreeShape shape = testing::treeShape(path);
            EXPECT_TRUE(shape.nodesValid);
            EXPECT_TRUE(shape.countsAgree);
            EXPECT_EQ(shape.records, count);
            if (count > 0) {
                EXPECT_EQ(shape.leafDepthMin, shape.leafDepthMax);
            }
            std::vector<std::string> expectedDisplay;
            for (const CityRecord& r : sortedCopy(records)) expectedDisplay.push_back(r.displayName);
            EXPECT_EQ(shape.displayInOrder, expectedDisplay);  // key order, equal keys in input order
        }
    }
}

TEST(IndexBuilder, KeepsTheOldFileWhenTheNewOneCannotBeWritten) {
    TempFolder folder;
    const std::string path = folder.file("D_01.dat");
    testing::buildOrFail(path, testing::numberedRecords({"Wien"}));
    const std::string before = testing::readFile(path);
    std::filesystem::create_directory(path + ".tmp");  // the file written beside cannot be created
    const IndexBuildResult result = buildCityIndex(path, testing::numberedRecords({"Graz", "Linz"}));
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(testing::readFile(path), before);
    EXPECT_FALSE(buildCityIndex(folder.file("no-such-folder/D_01.dat"), {}).ok);
}

TEST(CityIndexFind, AgreesWithTheSortedRecordsInEveryModeAndDirection) {
    TempFolder folder;
    for (const int perNode : {2, 3, 64}) {
        for (const int count : {1, 5, 40, 400}) {
            SCOPED_TRACE("records per node " + std::to_string(perNode) + ", records " +
                         std::to_string(count));
            const std::vector<CityRecord> records =
                testing::numberedRecords(keysWithRuns(count, count + perNode));
            const std::vector<CityRecord> sorted = sortedCopy(records);
            const std::string path = folder.file("find.dat");
            testing::buildOrFail(path, records, perNode);
            CityIndex index;
            ASSERT_TRUE(index.open(path));

            std::vector<std::string> keys = {"",
                                             "A",
                                             "a",
                                             "Ort",
                                             "Ort250x",
                                             "zzzz",
                                             "\xFF",
                                             "berg",
                                             "BERG",
                                             "Zell am",
                                             "Zell am See",
                                             "\xD6hringen",
                                             "STRA\xDF"
                                             "E"};
            for (const CityRecord& r : records) keys.push_back(r.searchName);
            for (const std::string& key : keys) {
                using Direction = CityIndex::Direction;
                for (const Direction along :
                     {Direction::FirstEqual, Direction::LastEqual, Direction::EqualOrBefore,
                      Direction::EqualOrAt, Direction::LastBelow, Direction::FirstAbove}) {
                    const int direction = static_cast<int>(along);
                    SCOPED_TRACE("key '" + key + "' direction " + std::to_string(direction));
                    ASSERT_TRUE(index.find(key, CityIndex::FindMode::EqualKey, along));
                    const int expected = expectedPosition(sorted, key, direction);
                    if (expected < 0) {
                        EXPECT_TRUE(index.path().empty());
                        expectNothingPinned(index);
                        continue;
                    }
                    const std::optional<CityRecord> found = index.cursorRecord();
                    ASSERT_TRUE(found.has_value());
                    EXPECT_EQ(found->displayName, sorted[static_cast<size_t>(expected)].displayName);
                    // Every node on the path stays pinned until the path is released.
                    EXPECT_EQ(index.paged().pinnedCount(), index.path().depth());
                    EXPECT_TRUE(index.releasePath());
                    expectNothingPinned(index);
                }
                // AnyEqual ends on some equal record; LeafPosition on the leaf position of the key.
                ASSERT_TRUE(index.find(key, CityIndex::FindMode::EqualKey, CityIndex::Direction::AnyEqual));
                if (expectedPosition(sorted, key, -1) >= 0) {
                    ASSERT_TRUE(index.cursorRecord().has_value());
                    EXPECT_TRUE(equalsIgnoreAsciiCase(index.cursorRecord()->searchName, key));
                } else {
                    EXPECT_TRUE(index.path().empty());
                }
                EXPECT_TRUE(index.releasePath());
                ASSERT_TRUE(
                    index.find(key, CityIndex::FindMode::LeafPosition, CityIndex::Direction::AnyEqual));
                EXPECT_FALSE(index.path().empty());
                EXPECT_TRUE(index.releasePath());
                expectNothingPinned(index);
            }
            EXPECT_TRUE(index.close());
        }
    }
}

TEST(CityIndexFind, FoldsOnlyTheLettersAToZ) {
    TempFolder folder;
    const std::string path = folder.file("fold.dat");
    testing::buildOrFail(path, testing::numberedRecords({"Wien", "\xF6tztal", "M\xFCnchen",
                                                         "Stra\xDF"
                                                         "e"}));
    CityIndex index;
    ASSERT_TRUE(index.open(path));
    struct Case {
        std::string key;
        bool found;
    };
    for (const Case& c : std::vector<Case>{{"wien", true},
                                           {"WIEN", true},
                                           {"\xF6tztal", true},
                                           {"\xF6TZTAL", true},
                                           {"\xD6tztal", false},  // Ö does not find ö
                                           {"M\xDCNCHEN", false},
                                           {"m\xFCnchen", true},
                                           {"Wien ", false},  // no trimming
                                           {"Wie", false},    // no prefix match
                                           {"STRA\xDF"
                                            "E",
                                            true}}) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(index.find(c.key, CityIndex::FindMode::EqualKey, CityIndex::Direction::FirstEqual));
        EXPECT_EQ(!index.path().empty(), c.found);
        EXPECT_TRUE(index.releasePath());
    }
    expectNothingPinned(index);
}

TEST(CityIndexFind, ReadsEachBlockOnceWithTheShippedCacheLimitAndReusesBuffersWithTheInitialOne) {
    TempFolder folder;
    const std::string path = folder.file("cache.dat");
    std::vector<std::string> names;
    for (int i = 0; i < 3000; ++i) names.push_back("Ort" + std::to_string(i));
    testing::buildOrFail(path, testing::numberedRecords(names));

    CityIndex small;  // initial limit: about one block
    ASSERT_TRUE(small.open(path));
    for (int i = 0; i < 3000; i += 97) {
        ASSERT_TRUE(small.find("ort" + std::to_string(i), CityIndex::FindMode::EqualKey,
                               CityIndex::Direction::FirstEqual));
        ASSERT_TRUE(small.cursorRecord().has_value());
        EXPECT_EQ(small.cursorRecord()->displayName, "#" + std::to_string(i));
        EXPECT_TRUE(small.releasePath());
        EXPECT_LE(small.paged().cachedBytes(), 2 * 6666);
        expectNothingPinned(small);
    }

    CityIndex large;
    ASSERT_TRUE(large.paged().setCacheLimit(12288000));
    ASSERT_TRUE(large.open(path));
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 3000; ++i) {
            ASSERT_TRUE(large.find("Ort" + std::to_string(i), CityIndex::FindMode::EqualKey,
                                   CityIndex::Direction::FirstEqual));
            EXPECT_TRUE(large.releasePath());
        }
    }
    const long long blocks = (static_cast<long long>(testing::readFile(path).size()) - 14) / 6666;
    EXPECT_EQ(large.paged().blocksRead(), blocks);
    expectNothingPinned(large);
}

}  // namespace
}  // namespace pinforge
