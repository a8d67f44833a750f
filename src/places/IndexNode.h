#pragma once
// The layout of a city index file and its B-tree nodes, and bounds-checked access to a node's bytes.
// All integers are little-endian.
//
// Header (14 bytes, at file offset 0):
//   offset  size  meaning
//   0       2     block size; must equal the reader's (6666)
//   2       4     unused, 0
//   6       4     block number of the root; 0 = empty index
//   10      4     unused, 0
// Block n (n >= 1) starts at offset 14 + (n - 1) * block size.
//
// Node (one block, 6666 bytes):
//   offset  size     meaning
//   0       2        record count n, 0..64 (anything else marks the node damaged)
//   2       64 * 96  record slots; slots n..63 carry no record
//   6146    65 * 8   child entries: int32 child block number, int32 records in that child's subtree
// A node whose first child number is 0 is a leaf. In an inner node children 0..n are used: child k holds
// the records between record k - 1 and record k.
//
// Record (96 bytes): three 32-byte fields, each a NUL-terminated Windows-1252 string of at most 31
// characters: search name, display name, coordinate text. A field without a NUL is read as its 32 bytes.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "places/CityRecord.h"

namespace pinforge::index_node {

inline constexpr int kBlockSize = 6666;
inline constexpr int kMaxRecords = 64;
inline constexpr int kFieldSize = 32;
inline constexpr int kRecordSize = 3 * kFieldSize;
inline constexpr int kRecordsOffset = 2;
inline constexpr int kChildrenOffset = kRecordsOffset + kMaxRecords * kRecordSize;
inline constexpr int kChildEntrySize = 8;

// Where a record's field and a child entry start in a node (computed in size_t, as pointer offsets).
constexpr std::size_t fieldOffset(int record, int which) {
    return kRecordsOffset + static_cast<std::size_t>(record) * kRecordSize +
           static_cast<std::size_t>(which) * kFieldSize;
}
constexpr std::size_t childOffset(int k) {
    return kChildrenOffset + static_cast<std::size_t>(k) * kChildEntrySize;
}
static_assert(kChildrenOffset + (kMaxRecords + 1) * kChildEntrySize == kBlockSize);

enum Field { kSearchName = 0, kDisplayName = 1, kCoordinate = 2 };

inline std::int32_t readInt32(const unsigned char* p) {
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
        static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}
inline std::int16_t readInt16(const unsigned char* p) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | p[1] << 8));
}
inline void writeInt32(unsigned char* p, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
inline void writeInt16(unsigned char* p, std::int16_t value) {
    const auto v = static_cast<std::uint16_t>(value);
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

// The node's record count, or nothing when it lies outside 0..64.
inline std::optional<int> recordCount(const unsigned char* node) {
    const int n = readInt16(node);
    if (n < 0 || n > kMaxRecords) return std::nullopt;
    return n;
}

// Requires: 0 <= record < 64, 0 <= field < 3.
inline std::string_view field(const unsigned char* node, int record, int which) {
    const char* start = reinterpret_cast<const char*>(node + fieldOffset(record, which));
    const void* nul = std::memchr(start, 0, kFieldSize);
    return std::string_view(start, nul ? static_cast<const char*>(nul) - start : kFieldSize);
}

inline CityRecord record(const unsigned char* node, int record) {
    return CityRecord{std::string(field(node, record, kSearchName)),
                      std::string(field(node, record, kDisplayName)),
                      std::string(field(node, record, kCoordinate))};
}

// Requires: 0 <= k <= 64.
inline std::int32_t childBlock(const unsigned char* node, int k) {
    return readInt32(node + childOffset(k));
}
inline std::int32_t childRecords(const unsigned char* node, int k) {
    return readInt32(node + childOffset(k) + 4);
}
inline bool isLeaf(const unsigned char* node) {
    return childBlock(node, 0) == 0;
}

// Writers. Fields longer than 31 bytes are cut so that every field keeps its NUL.
void setRecord(unsigned char* node, int slot, const CityRecord& record);
void setChild(unsigned char* node, int k, std::int32_t block, std::int32_t records);

}  // namespace pinforge::index_node
