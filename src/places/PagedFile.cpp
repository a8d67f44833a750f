#include "places/PagedFile.h"

#include <sys/types.h>

#include <cstring>
#include <memory>
#include <new>
#include <unordered_set>

#include "places/IndexNode.h"

namespace pinforge {
namespace {

constexpr std::uint32_t kBufferMarker = 0x1F2E3C4B;
constexpr int kRootOffset = 6;

}  // namespace

struct PagedFile::BlockBuffer {
    BlockBuffer* bucketNext = nullptr;
    BlockBuffer* ringNext = nullptr;  // both null while the block is pinned
    BlockBuffer* ringPrev = nullptr;
    bool dirty = false;
    std::int32_t blockNumber = 0;  // 0: holds no block yet
    std::uint32_t marker = kBufferMarker;
    std::unique_ptr<unsigned char[]> bytes;

    bool inRing() const { return ringNext != nullptr; }
};

PagedFile::PagedFile(int blockSize, long long cacheLimit, bool flushAfterWrite)
    : m_blockSize(blockSize),
      m_cacheLimit(cacheLimit < 0 ? 0 : cacheLimit),
      m_flushAfterWrite(flushAfterWrite) {
    freshHeader();
}

PagedFile::~PagedFile() {
    close();
}

void PagedFile::freshHeader() {
    m_header.fill(0);
    index_node::writeInt16(m_header.data(), static_cast<std::int16_t>(m_blockSize));
}

bool PagedFile::readHeader() {
    if (std::fseek(m_file, 0, SEEK_SET) != 0) return false;
    if (std::fread(m_header.data(), 1, kHeaderSize, m_file) != static_cast<size_t>(kHeaderSize)) return false;
    return headerBlockSize() == m_blockSize;
}

bool PagedFile::writeHeader() {
    if (std::fseek(m_file, 0, SEEK_SET) != 0) return false;
    if (std::fwrite(m_header.data(), 1, kHeaderSize, m_file) != static_cast<size_t>(kHeaderSize))
        return false;
    if (m_flushAfterWrite && std::fflush(m_file) != 0) return false;
    m_headerDirty = false;
    return true;
}

bool PagedFile::open(const std::string& path, OpenMode mode) {
    if (m_file) return false;
    bool fresh = false;
    switch (mode) {
        case OpenMode::ReadWrite:
            m_file = std::fopen(path.c_str(), "r+b");
            break;
        case OpenMode::ReadWriteOrCreate:
            m_file = std::fopen(path.c_str(), "r+b");
            if (!m_file) {
                m_file = std::fopen(path.c_str(), "w+b");
                fresh = true;
            }
            break;
        case OpenMode::Create:
            m_file = std::fopen(path.c_str(), "w+b");
            fresh = true;
            break;
        case OpenMode::ReadOnly:
            m_file = std::fopen(path.c_str(), "rb");
            break;
    }
    if (!m_file) return false;
    // The cache is the buffer: every block read or write goes straight to the file.
    bool ok = std::setvbuf(m_file, nullptr, _IONBF, 0) == 0;
    if (ok && fresh) {
        freshHeader();
        ok = writeHeader();
    } else if (ok) {
        ok = readHeader();
    }
    if (!ok) {
        (void)std::fclose(m_file);  // the file is given up; closing it cannot fail it further
        m_file = nullptr;
        freshHeader();
        return false;
    }
    m_headerDirty = false;
    m_fileName = path;
    m_blocksRead = 0;
    return true;
}

bool PagedFile::close() {
    if (!m_file) return true;
    const bool flushed = flush();
    const bool evicted = evictTo(0, true);
    const bool closed = std::fclose(m_file) == 0;
    m_file = nullptr;
    m_fileName.clear();
    m_headerDirty = false;
    freshHeader();
    return flushed && evicted && closed;
}

std::int16_t PagedFile::headerBlockSize() const {
    return index_node::readInt16(m_header.data());
}

std::int32_t PagedFile::rootBlock() const {
    return index_node::readInt32(m_header.data() + kRootOffset);
}

void PagedFile::setRootBlock(std::int32_t n) {
    index_node::writeInt32(m_header.data() + kRootOffset, n);
    m_headerDirty = true;
}

bool PagedFile::writeBack(BlockBuffer& buffer) {
    if (!m_file || buffer.blockNumber <= 0) return false;
    const off_t offset = kHeaderSize + static_cast<off_t>(buffer.blockNumber - 1) * m_blockSize;
    if (::fseeko(m_file, offset, SEEK_SET) != 0) return false;
    if (std::fwrite(buffer.bytes.get(), 1, static_cast<size_t>(m_blockSize), m_file) !=
        static_cast<size_t>(m_blockSize))
        return false;
    if (m_flushAfterWrite && std::fflush(m_file) != 0) return false;
    buffer.dirty = false;
    return true;
}

PagedFile::BlockBuffer* PagedFile::findCached(std::int32_t n) const {
    for (BlockBuffer* b = m_buckets[static_cast<size_t>(n & 0xFF)]; b; b = b->bucketNext)
        if (b->blockNumber == n) return b;
    return nullptr;
}

void PagedFile::linkBucket(BlockBuffer* buffer) {
    BlockBuffer*& head = m_buckets[static_cast<size_t>(buffer->blockNumber & 0xFF)];
    buffer->bucketNext = head;
    head = buffer;
}

void PagedFile::unlinkBucket(BlockBuffer* buffer) {
    BlockBuffer** link = &m_buckets[static_cast<size_t>(buffer->blockNumber & 0xFF)];
    while (*link && *link != buffer) link = &(*link)->bucketNext;
    if (*link) *link = buffer->bucketNext;
    buffer->bucketNext = nullptr;
}

void PagedFile::ringInsert(BlockBuffer* buffer, bool atHead) {
    if (!m_ring) {
        buffer->ringNext = buffer->ringPrev = buffer;
        m_ring = buffer;
        return;
    }
    buffer->ringNext = m_ring;
    buffer->ringPrev = m_ring->ringPrev;
    m_ring->ringPrev->ringNext = buffer;
    m_ring->ringPrev = buffer;
    if (atHead) m_ring = buffer;
}

void PagedFile::ringRemove(BlockBuffer* buffer) {
    if (buffer->ringNext == buffer) {
        m_ring = nullptr;
    } else {
        buffer->ringPrev->ringNext = buffer->ringNext;
        buffer->ringNext->ringPrev = buffer->ringPrev;
        if (m_ring == buffer) m_ring = buffer->ringNext;
    }
    buffer->ringNext = buffer->ringPrev = nullptr;
}

PagedFile::BlockBuffer* PagedFile::allocateBuffer() {
    std::unique_ptr<BlockBuffer> buffer(new (std::nothrow) BlockBuffer);
    if (!buffer) return nullptr;
    buffer->bytes.reset(new (std::nothrow) unsigned char[static_cast<size_t>(m_blockSize)]());
    if (!buffer->bytes) return nullptr;
    try {
        m_byData.emplace(buffer->bytes.get(), buffer.get());
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    m_cachedBytes += m_blockSize;
    return buffer.release();
}

void PagedFile::freeBuffer(BlockBuffer* buffer) {
    buffer->marker = 0;
    m_byData.erase(buffer->bytes.get());
    m_cachedBytes -= m_blockSize;
    delete buffer;
}

PagedFile::BlockBuffer* PagedFile::acquireBuffer() {
    const bool full = m_cachedBytes + m_blockSize + kBufferHeadSize > m_cacheLimit;
    if (!full || !m_ring) {
        if (BlockBuffer* fresh = allocateBuffer()) return fresh;
        if (!m_ring) return nullptr;
    }
    BlockBuffer* victim = m_ring;
    if (victim->dirty && !writeBack(*victim)) return nullptr;  // stays the ring's head, still dirty
    ringRemove(victim);
    if (victim->blockNumber > 0) unlinkBucket(victim);
    victim->blockNumber = 0;
    return victim;
}

void PagedFile::returnEmptyBuffer(BlockBuffer* buffer) {
    buffer->blockNumber = 0;
    buffer->dirty = false;
    if (m_cachedBytes < m_cacheLimit)
        ringInsert(buffer, true);
    else
        freeBuffer(buffer);
}

unsigned char* PagedFile::fetchBlock(std::int32_t n) {
    if (n <= 0 || !m_file) return nullptr;
    if (BlockBuffer* cached = findCached(n)) {
        if (!cached->inRing()) return nullptr;  // pinned already
        ringRemove(cached);
        return cached->bytes.get();
    }
    BlockBuffer* buffer = acquireBuffer();
    if (!buffer) return nullptr;
    const off_t offset = kHeaderSize + static_cast<off_t>(n - 1) * m_blockSize;
    if (::fseeko(m_file, offset, SEEK_SET) != 0 ||
        std::fread(buffer->bytes.get(), 1, static_cast<size_t>(m_blockSize), m_file) !=
            static_cast<size_t>(m_blockSize)) {
        std::clearerr(m_file);
        returnEmptyBuffer(buffer);
        return nullptr;
    }
    ++m_blocksRead;
    buffer->blockNumber = n;
    buffer->dirty = false;
    linkBucket(buffer);
    return buffer->bytes.get();
}

unsigned char* PagedFile::createBlock(std::int32_t n) {
    if (n <= 0 || !m_file) return nullptr;
    BlockBuffer* buffer = findCached(n);
    if (buffer) {
        if (!buffer->inRing()) return nullptr;
        ringRemove(buffer);
    } else {
        buffer = acquireBuffer();
        if (!buffer) return nullptr;
        buffer->blockNumber = n;
        linkBucket(buffer);
    }
    std::memset(buffer->bytes.get(), 0, static_cast<size_t>(m_blockSize));
    buffer->dirty = true;
    return buffer->bytes.get();
}

bool PagedFile::releaseBlock(unsigned char* data, bool markDirty) {
    const auto found = m_byData.find(data);
    if (found == m_byData.end()) return false;
    BlockBuffer* buffer = found->second;
    if (buffer->inRing() || buffer->blockNumber <= 0) return false;  // not pinned
    if (markDirty) buffer->dirty = true;
    const bool room = m_cachedBytes < m_cacheLimit;
    if (buffer->dirty && (!room || m_flushAfterWrite) && !writeBack(*buffer)) return false;
    if (room) {
        ringInsert(buffer, false);
    } else {
        unlinkBucket(buffer);
        freeBuffer(buffer);
    }
    return true;
}

bool PagedFile::evictTo(long long limit, bool everything) {
    if (everything) {
        for (BlockBuffer* head : m_buckets)
            for (BlockBuffer* b = head; b; b = b->bucketNext)
                if (!b->inRing()) ringInsert(b, true);
    }
    if (!m_ring || (!everything && m_cachedBytes < limit)) return true;
    int failures = 0;
    while (m_ring && (everything || m_cachedBytes >= limit)) {
        BlockBuffer* victim = m_ring;
        if (victim->dirty && !writeBack(*victim)) {
            if (!everything) return false;  // the failed block stays the ring's head
            ++failures;
        }
        ringRemove(victim);
        if (victim->blockNumber > 0) unlinkBucket(victim);
        freeBuffer(victim);
    }
    return failures == 0;
}

bool PagedFile::setCacheLimit(long long bytes) {
    if (bytes < 0) bytes = 0;
    if (!evictTo(bytes, false)) return false;
    m_cacheLimit = bytes;
    return true;
}

bool PagedFile::flush() {
    if (!m_file) return true;
    bool ok = true;
    if (m_headerDirty && !writeHeader()) ok = false;
    for (BlockBuffer* head : m_buckets)
        for (BlockBuffer* b = head; b; b = b->bucketNext)
            if (b->dirty && !writeBack(*b)) ok = false;
    return ok && !m_headerDirty;
}

bool PagedFile::unpinAll() {
    if (m_headerDirty && m_file) (void)writeHeader();
    bool nonePinned = true;
    for (BlockBuffer* head : m_buckets)
        for (BlockBuffer* b = head; b; b = b->bucketNext)
            if (!b->inRing()) {
                ringInsert(b, false);
                nonePinned = false;
            }
    return nonePinned;
}

int PagedFile::pinnedCount() const {
    int pinned = 0;
    for (BlockBuffer* head : m_buckets)
        for (BlockBuffer* b = head; b; b = b->bucketNext)
            if (!b->inRing()) ++pinned;
    return pinned;
}

std::string PagedFile::checkInvariants() const {
    std::unordered_set<const BlockBuffer*> inBuckets;
    std::unordered_set<std::int32_t> numbers;
    for (int bucket = 0; bucket < kBucketCount; ++bucket) {
        for (const BlockBuffer* b = m_buckets[static_cast<size_t>(bucket)]; b; b = b->bucketNext) {
            if (inBuckets.size() > m_byData.size()) return "bucket chain loops or holds unknown buffers";
            if (b->marker != kBufferMarker) return "buffer in bucket without marker";
            if (b->blockNumber <= 0) return "buffer without block in a bucket";
            if ((b->blockNumber & 0xFF) != bucket) return "block in the wrong bucket";
            if (!numbers.insert(b->blockNumber).second) return "block cached twice";
            if (!inBuckets.insert(b).second) return "buffer twice in buckets";
            const auto known = m_byData.find(b->bytes.get());
            if (known == m_byData.end() || known->second != b) return "bucket buffer not registered";
        }
    }
    std::unordered_set<const BlockBuffer*> inRing;
    if (m_ring) {
        const BlockBuffer* b = m_ring;
        do {
            if (inRing.size() > m_byData.size()) return "release ring longer than the cache";
            if (b->marker != kBufferMarker) return "buffer in ring without marker";
            if (!b->ringNext || !b->ringPrev) return "ring buffer with a null link";
            if (b->ringNext->ringPrev != b) return "ring links disagree";
            if (!inRing.insert(b).second) return "ring visits a buffer twice";
            if (b->blockNumber > 0 && !inBuckets.count(b)) return "ring block missing from its bucket";
            if (b->blockNumber <= 0 && b->dirty) return "empty buffer marked dirty";
            b = b->ringNext;
        } while (b != m_ring);
    }
    for (const auto& [data, buffer] : m_byData) {
        if (buffer->bytes.get() != data) return "registered address does not match its buffer";
        if (buffer->marker != kBufferMarker) return "registered buffer without marker";
        if (!inBuckets.count(buffer) && !inRing.count(buffer))
            return "buffer neither cached nor released (leaked)";
        if (!buffer->inRing() && inRing.count(buffer)) return "pinned buffer on the ring";
    }
    if (m_cachedBytes != static_cast<long long>(m_byData.size()) * m_blockSize)
        return "cached byte count is off";
    if (!m_file && !m_byData.empty()) return "buffers left after close";
    return std::string();
}

}  // namespace pinforge
