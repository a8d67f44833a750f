#pragma once
// A file of fixed-size blocks behind a header of 14 bytes, read and written through a block cache.
//
// Cache design:
// - Every cached block lives in one BlockBuffer, which sits in exactly one of 256 hash buckets (block
//   number & 0xFF) while it holds a block. A buffer that holds no block (number 0) is in no bucket.
// - A block handed out by fetchBlock() is pinned: it is in its bucket but not on the release ring, and
//   the caller may use its bytes until it hands them back with releaseBlock(). A block is pinned at most
//   once at a time; fetching a pinned block yields nothing.
// - The release ring is a circular doubly linked list of the buffers nobody uses. Its head is the next
//   buffer to be reused or freed; released blocks join at the tail, empty buffers at the head.
// - Only the PagedFile frees buffers: when a release finds the cache over its limit, when evicting to a
//   limit (released buffers only), and on close (every buffer, pinned ones included: a caller must have
//   released its blocks before close, or its pointers dangle).
// - A dirty block is written back before its buffer is reused or freed, on flush(), and at once on
//   release when the cache has no room or flush-after-write is set. A failed write leaves it dirty.
//
// checkInvariants() walks all of this and names the first inconsistency; tests call it after each step.

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>

namespace pinforge {

class PagedFile {
public:
    enum class OpenMode {
        ReadWrite,          // existing file, "r+b", header read
        ReadWriteOrCreate,  // as ReadWrite; if it cannot be opened, created with a fresh header
        Create,             // created or truncated, fresh header
        ReadOnly,           // existing file, "rb", header read
    };
    static constexpr int kHeaderSize = 14;
    // Bytes of bookkeeping counted per buffer when deciding whether a new buffer fits the limit.
    static constexpr int kBufferHeadSize = 21;
    static constexpr int kBucketCount = 256;

    PagedFile(int blockSize, long long cacheLimit, bool flushAfterWrite);
    ~PagedFile();
    PagedFile(const PagedFile&) = delete;
    PagedFile& operator=(const PagedFile&) = delete;

    // Opens path (bytes as given to the file system) in an OpenMode. Reading the header succeeds only if all
    // 14 bytes are there and the stored block size equals the configured one. Fails when a file is open.
    [[nodiscard]] bool open(const std::string& path, OpenMode mode);
    // Flushes, frees every buffer, closes the file. True only if flush and eviction succeeded; closing a
    // closed file succeeds.
    bool close();
    bool isOpen() const { return m_file != nullptr; }
    const std::string& fileName() const { return m_fileName; }

    // A negative limit counts as 0. Frees released blocks until fewer bytes than the limit are cached;
    // the limit is stored only if that succeeded.
    bool setCacheLimit(long long bytes);
    long long cacheLimit() const { return m_cacheLimit; }
    long long cachedBytes() const { return m_cachedBytes; }

    // The block's bytes, pinned, or nullptr: n <= 0, the block is already pinned, or it cannot be read.
    unsigned char* fetchBlock(std::int32_t n);
    // A zeroed, dirty, pinned buffer for block n, whatever the file holds there (for writers building
    // new blocks). nullptr when n <= 0, the block is pinned, or no buffer could be had.
    unsigned char* createBlock(std::int32_t n);
    // Hands a fetched block back; markDirty sets its dirty flag first. Fails for a pointer that is not a
    // pinned block of this file, or when a due write-back fails (the block then stays pinned and dirty).
    bool releaseBlock(unsigned char* data, bool markDirty);

    // Writes the header if dirty, then every dirty cached block (in bucket order).
    bool flush();
    // Writes the header if dirty, then puts every pinned block on the release ring. True if none was
    // pinned. Used to recover after a failed search; pointers to those blocks must no longer be used.
    bool unpinAll();

    // Header fields (the 14 bytes as read or as set; see IndexNode.h for the layout).
    std::int16_t headerBlockSize() const;
    std::int32_t rootBlock() const;
    void setRootBlock(std::int32_t n);

    int blockSize() const { return m_blockSize; }
    bool flushAfterWrite() const { return m_flushAfterWrite; }
    int pinnedCount() const;
    // Blocks read from the file since open (for tests and benchmarks).
    long long blocksRead() const { return m_blocksRead; }

    // Empty when the cache is consistent, otherwise what is wrong. Walks everything: for tests only.
    std::string checkInvariants() const;

private:
    struct BlockBuffer;

    bool readHeader();
    void freshHeader();
    bool writeHeader();
    bool writeBack(BlockBuffer& buffer);
    BlockBuffer* acquireBuffer();
    BlockBuffer* allocateBuffer();
    void freeBuffer(BlockBuffer* buffer);
    BlockBuffer* findCached(std::int32_t n) const;
    void linkBucket(BlockBuffer* buffer);
    void unlinkBucket(BlockBuffer* buffer);
    void ringInsert(BlockBuffer* buffer, bool atHead);
    void ringRemove(BlockBuffer* buffer);
    // Returns a buffer that holds no block (a failed read) to the ring's head, or frees it when full.
    void returnEmptyBuffer(BlockBuffer* buffer);
    bool evictTo(long long limit, bool everything);

    int m_blockSize;
    long long m_cacheLimit;
    long long m_cachedBytes = 0;
    bool m_flushAfterWrite;
    std::string m_fileName;
    std::FILE* m_file = nullptr;
    bool m_headerDirty = false;
    std::array<unsigned char, kHeaderSize> m_header{};
    std::array<BlockBuffer*, kBucketCount> m_buckets{};
    BlockBuffer* m_ring = nullptr;  // head of the release ring
    // Every live buffer by the address of its bytes, so that releaseBlock() never trusts a pointer.
    std::unordered_map<const unsigned char*, BlockBuffer*> m_byData;
    long long m_blocksRead = 0;
};

}  // namespace pinforge
