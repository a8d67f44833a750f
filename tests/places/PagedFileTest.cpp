// The block file and its cache: open modes, pinning, the release ring under a limit, write-back and
// flush, and recovery with unpinAll. Each scenario ends with the cache's own consistency check.

#include <gtest/gtest.h>

#include <cstring>

#include "places/PagedFile.h"
#include "support/TempFolder.h"

namespace pinforge {
namespace {

using testing::TempFolder;

constexpr int kBlock = 100;
constexpr long long kRoomFor(int blocks) {
    return blocks * (kBlock + PagedFile::kBufferHeadSize);
}

// A file of `blocks` blocks, block n filled with the byte n.
void writePattern(const std::string& path, int blocks) {
    PagedFile file(kBlock, kRoomFor(4), false);
    ASSERT_TRUE(file.open(path, PagedFile::OpenMode::Create));
    for (int n = 1; n <= blocks; ++n) {
        unsigned char* data = file.createBlock(n);
        ASSERT_NE(data, nullptr);
        std::memset(data, n, kBlock);
        ASSERT_TRUE(file.releaseBlock(data, true));
    }
    file.setRootBlock(1);
    ASSERT_TRUE(file.close());
}

TEST(PagedFile, OpenModesCreateReadAndRejectHeaders) {
    TempFolder folder;
    const std::string path = folder.file("blocks.dat");
    PagedFile file(kBlock, kRoomFor(4), false);
    EXPECT_FALSE(file.open(path, PagedFile::OpenMode::ReadOnly));
    EXPECT_FALSE(file.open(path, PagedFile::OpenMode::ReadWrite));
    ASSERT_TRUE(file.open(path, PagedFile::OpenMode::ReadWriteOrCreate));  // created with a fresh header
    EXPECT_FALSE(file.open(path, PagedFile::OpenMode::ReadOnly));          // already open
    EXPECT_TRUE(file.close());
    EXPECT_TRUE(file.close());  // closing a closed file succeeds
    EXPECT_EQ(testing::readFile(path), std::string("\x64\0\0\0\0\0\0\0\0\0\0\0\0\0", 14));

    writePattern(path, 3);
    ASSERT_TRUE(file.open(path, PagedFile::OpenMode::ReadWriteOrCreate));  // exists: read, not recreated
    EXPECT_EQ(file.rootBlock(), 1);
    EXPECT_TRUE(file.close());
    ASSERT_TRUE(file.open(path, PagedFile::OpenMode::Create));  // truncated
    EXPECT_EQ(file.rootBlock(), 0);
    EXPECT_TRUE(file.close());
    EXPECT_EQ(testing::readFile(path).size(), 14u);

    PagedFile otherSize(kBlock * 2, kRoomFor(4), false);
    EXPECT_FALSE(otherSize.open(path, PagedFile::OpenMode::ReadOnly));
    EXPECT_FALSE(otherSize.open(path, PagedFile::OpenMode::ReadWrite));
    testing::writeFile(path, std::string("\x64\0\0\0\0", 5));  // short header
    EXPECT_FALSE(file.open(path, PagedFile::OpenMode::ReadOnly));
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.checkInvariants(), "");
}

TEST(PagedFile, PinsABlockOnceAndRefusesForeignReleases) {
    TempFolder folder;
    const std::string path = folder.file("blocks.dat");
    writePattern(path, 3);
    PagedFile file(kBlock, kRoomFor(4), false);
    ASSERT_TRUE(file.open(path, PagedFile::OpenMode::ReadOnly));
    EXPECT_EQ(file.fetchBlock(0), nullptr);
    EXPECT_EQ(file.fetchBlock(-5), nullptr);
    EXPECT_EQ(file.fetchBlock(4), nullptr);  // past the end: no block, no pin, buffer kept for reuse
    EXPECT_EQ(file.pinnedCount(), 0);
    EXPECT_EQ(file.checkInvariants(), "");

    unsigned char* two = file.fetchBlock(2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two[0], 2);
    EXPECT_EQ(two[kBlock - 1], 2);
    EXPECT_EQ(file.fetchBlock(2), nullptr);  // already pinned
    EXPECT_EQ(file.pinnedCount(), 1);
    unsigned char foreign[kBlock] = {};
    EXPECT_FALSE(file.releaseBlock(foreign, false));
    EXPECT_FALSE(file.releaseBlock(two + 1, false));
    EXPECT_TRUE(file.releaseBlock(two, false));
    EXPECT_FALSE(file.releaseBlock(two, false));  // no longer pinned
    EXPECT_EQ(file.fetchBlock(2), two);           // from the ring, not read again
    EXPECT_EQ(file.blocksRead(), 1);
    EXPECT_TRUE(file.releaseBlock(two, false));
    EXPECT_EQ(file.checkInvariants(), "");
}

TEST(PagedFile, ReusesTheLeastRecentlyReleasedBufferAtTheLimit) {
    TempFolder folder;
    const std::string path = folder.file("blocks.dat");
    writePattern(path, 6);
    PagedFile file(kBlock, kRoomFor(2), false);
    ASSERT_TRUE(file.open(path, PagedFile::OpenMode::ReadOnly));
    for (int n = 1; n <= 6; ++n) {
        unsigned char* data = file.fetchBlock(n);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data[0], n);
        EXPECT_TRUE(file.releaseBlock(data, false));
        EXPECT_LE(file.cachedBytes(), 2 * kBlock);
        EXPECT_EQ(file.checkInvariants(), "");
    }
    EXPECT_EQ(file.blocksRead(), 6);
    // Blocks 5 and 6 are the two cached; 6 was released last, so fetching 1 evicts 5.
    unsigned char* six = file.fetchBlock(6);
    EXPECT_EQ(file.blocksRead(), 6);
    ASSERT_TRUE(file.releaseBlock(six, false));
    ASSERT_TRUE(file.releaseBlock(file.fetchBlock(1), false));
    EXPECT_EQ(file.blocksRead(), 7);
    ASSERT_TRUE(file.releaseBlock(file.fetchBlock(6), false));
    EXPECT_EQ(file.blocksRead(), 7);
    ASSERT_TRUE(file.releaseBlock(file.fetchBlock(5), false));
    EXPECT_EQ(file.blocksRead(), 8);

    // Pinned blocks are never taken: with both buffers pinned a third fetch allocates beyond the limit,
    // and the release finds no room and frees it.
    unsigned char* a = file.fetchBlock(5);
    unsigned char* b = file.fetchBlock(6);
    unsigned char* c = file.fetchBlock(2);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(file.pinnedCount(), 3);
    EXPECT_TRUE(file.releaseBlock(c, false));
    EXPECT_EQ(file.cachedBytes(), 2 * kBlock);
    EXPECT_TRUE(file.releaseBlock(a, false));
    EXPECT_TRUE(file.releaseBlock(b, false));

    EXPECT_TRUE(file.setCacheLimit(-1));  // counts as 0: every released block goes
    EXPECT_EQ(file.cacheLimit(), 0);
    EXPECT_EQ(file.cachedBytes(), 0);
    EXPECT_EQ(file.checkInvariants(), "");
}

TEST(PagedFile, WritesDirtyBlocksBackOnReleaseEvictionFlushAndClose) {
    TempFolder folder;
    const std::string path = folder.file("blocks.dat");
    writePattern(path, 4);
    const auto byteAt = [&](int block) {
        return static_cast<unsigned char>(
            testing::readFile(path)[14 + static_cast<size_t>(block - 1) * kBlock]);
    };
    {
        PagedFile file(kBlock, kRoomFor(1), false);
        ASSERT_TRUE(file.open(path, PagedFile::OpenMode::ReadWrite));
        unsigned char* one = file.fetchBlock(1);
        one[0] = 0xA1;
        ASSERT_TRUE(file.releaseBlock(one, true));  // room: stays cached and dirty
        EXPECT_EQ(byteAt(1), 1);
        unsigned char* two = file.fetchBlock(2);  // reuses block 1's buffer, writing it back first
        EXPECT_EQ(byteAt(1), 0xA1);
        two[0] = 0xA2;
        ASSERT_TRUE(file.releaseBlock(two, true));
        EXPECT_TRUE(file.flush());
        EXPECT_EQ(byteAt(2), 0xA2);
        unsigned char* three = file.fetchBlock(3);
        three[0] = 0xA3;
        ASSERT_TRUE(file.releaseBlock(three, true));
        file.setRootBlock(3);
        EXPECT_TRUE(file.close());
        EXPECT_EQ(byteAt(3), 0xA3);
    }
    {
        PagedFile file(kBlock, 0, false);  // no room: a dirty release is written at once
        ASSERT_TRUE(file.open(path, PagedFile::OpenMode::ReadWrite));
        EXPECT_EQ(file.rootBlock(), 3);
        unsigned char* four = file.fetchBlock(4);
        four[0] = 0xA4;
        ASSERT_TRUE(file.releaseBlock(four, true));
        EXPECT_EQ(byteAt(4), 0xA4);
        EXPECT_EQ(file.cachedBytes(), 0);
        EXPECT_EQ(file.checkInvariants(), "");
    }
    {
        PagedFile file(kBlock, kRoomFor(4), true);  // flush-after-write: written on every dirty release
        ASSERT_TRUE(file.open(path, PagedFile::OpenMode::ReadWrite));
        unsigned char* one = file.fetchBlock(1);
        one[0] = 0xB1;
        ASSERT_TRUE(file.releaseBlock(one, true));
        EXPECT_EQ(byteAt(1), 0xB1);
        EXPECT_EQ(file.cachedBytes(), kBlock);
    }
}

TEST(PagedFile, AFailedWriteBackKeepsTheBlockPinnedAndDirty) {
    TempFolder folder;
    const std::string path = folder.file("blocks.dat");
    writePattern(path, 2);
    PagedFile file(kBlock, 0, false);
    ASSERT_TRUE(file.open(path, PagedFile::OpenMode::ReadOnly));  // every write fails
    unsigned char* one = file.fetchBlock(1);
    ASSERT_NE(one, nullptr);
    EXPECT_FALSE(file.releaseBlock(one, true));
    EXPECT_EQ(file.pinnedCount(), 1);
    EXPECT_FALSE(file.flush());
    EXPECT_FALSE(file.unpinAll());  // a block was pinned; now it is on the ring
    EXPECT_EQ(file.pinnedCount(), 0);
    EXPECT_EQ(file.checkInvariants(), "");
    EXPECT_FALSE(file.setCacheLimit(0));  // the dirty block cannot be evicted
    EXPECT_FALSE(file.close());           // the failure is reported, the cache still emptied
    EXPECT_EQ(file.cachedBytes(), 0);
    EXPECT_EQ(testing::readFile(path)[14], 1);
    EXPECT_EQ(file.checkInvariants(), "");
}

TEST(PagedFile, UnpinAllHandsEveryPinnedBlockBack) {
    TempFolder folder;
    const std::string path = folder.file("blocks.dat");
    writePattern(path, 3);
    PagedFile file(kBlock, kRoomFor(8), false);
    ASSERT_TRUE(file.open(path, PagedFile::OpenMode::ReadOnly));
    EXPECT_TRUE(file.unpinAll());
    ASSERT_NE(file.fetchBlock(1), nullptr);
    ASSERT_NE(file.fetchBlock(3), nullptr);
    EXPECT_EQ(file.pinnedCount(), 2);
    EXPECT_FALSE(file.unpinAll());
    EXPECT_EQ(file.pinnedCount(), 0);
    EXPECT_NE(file.fetchBlock(3), nullptr);  // fetchable again, from the cache
    EXPECT_EQ(file.blocksRead(), 2);
    EXPECT_EQ(file.checkInvariants(), "");
}

}  // namespace
}  // namespace pinforge
