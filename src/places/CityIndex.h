#pragma once
// One country's city index: a read-only B-tree of CityRecords in a PagedFile of 6666-byte blocks,
// searched by find(). The file layout is documented in IndexNode.h.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "places/CityRecord.h"
#include "places/IndexPath.h"
#include "places/PagedFile.h"

namespace pinforge {

class CityIndex {
public:
    static constexpr long long kInitialCacheLimit = 10240;

    CityIndex();
    ~CityIndex();
    CityIndex(const CityIndex&) = delete;
    CityIndex& operator=(const CityIndex&) = delete;

    // Opens the file read-only and takes the root block number from its header.
    [[nodiscard]] bool open(const std::string& path);
    // Releases the path and closes the file.
    bool close();
    bool isOpen() const { return m_file.isOpen(); }
    // 0 for a closed file or an empty index.
    std::int32_t rootBlock() const { return m_root; }

    // What find() looks for: a record by its key, or only the leaf position where the key belongs.
    enum class FindMode { LeafPosition, EqualKey };
    // Where an EqualKey search puts the cursor. The values are the distances the search works with.
    enum class Direction : int {
        LastBelow = -3,      // the last record below key
        EqualOrBefore = -2,  // as FirstEqual, else the record just before the position of key
        FirstEqual = -1,     // the first equal record in key order
        AnyEqual = 0,        // any equal record (the first met on the way down)
        LastEqual = 1,       // the last equal record
        EqualOrAt = 2,       // as LastEqual, else the record at the position of key
        FirstAbove = 3,      // the first record above key
    };

    // Searches key (compared in the file's key order). The program uses EqualKey, FirstEqual: the first
    // record in key order whose search name equals key. Then true with the cursor on that record, or true
    // with an empty path for "not found". LeafPosition leaves the path to the leaf position where key
    // belongs. False when a block cannot be read or is damaged; the path may then hold pinned nodes: call
    // releasePath() and paged().unpinAll().
    bool find(std::string_view key, FindMode mode, Direction direction);
    // Pops every path entry and releases its node; true if every release succeeded.
    bool releasePath() { return m_path.release(); }
    bool unpinAll() { return m_file.unpinAll(); }

    const IndexPath& path() const { return m_path; }
    // The record at the cursor; nothing when the path is empty or the cursor is past a node's records.
    std::optional<CityRecord> cursorRecord() const;

    PagedFile& paged() { return m_file; }
    const PagedFile& paged() const { return m_file; }

private:
    // The end of a search for a neighbour: the record just before (direction < 0) or at (direction > 0)
    // position p of node.
    bool positionNear(unsigned char* node, int p, int direction);
    bool giveUp(unsigned char* node);

    PagedFile m_file;
    std::int32_t m_root = 0;
    IndexPath m_path;
};

}  // namespace pinforge
