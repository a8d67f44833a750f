#include "places/CityIndex.h"

#include <cstdlib>

#include "places/IndexNode.h"
#include "platform/AsciiFold.h"

namespace pinforge {

namespace node = index_node;

CityIndex::CityIndex() : m_file(node::kBlockSize, kInitialCacheLimit, false), m_path(m_file) {}

CityIndex::~CityIndex() {
    close();
}

bool CityIndex::open(const std::string& path) {
    if (!m_file.open(path, PagedFile::OpenMode::ReadOnly)) return false;
    m_root = m_file.rootBlock();
    return true;
}

bool CityIndex::close() {
    bool ok = m_path.release();
    m_path.clear();
    m_root = 0;
    return m_file.close() && ok;
}

bool CityIndex::giveUp(unsigned char* current) {
    (void)m_file.releaseBlock(current, false);
    return false;
}

bool CityIndex::find(std::string_view key, FindMode mode, Direction along) {
    int direction = static_cast<int>(along);
    if (mode == FindMode::LeafPosition && direction == 0) direction = -1;
    // A search starts from the root; a cursor left by an earlier search would keep the root pinned.
    if (!m_path.empty() && !m_path.release()) return false;
    unsigned char* current = m_file.fetchBlock(m_root);
    if (!current) return false;

    unsigned char* matchNode = nullptr;
    int matchIndex = 0;
    int p = 0;
    for (;;) {
        const std::optional<int> count = node::recordCount(current);
        if (!count) return giveUp(current);
        const int n = *count;
        const auto compare = [&](int i) {
            return compareIgnoreAsciiCase(key, node::field(current, i, node::kSearchName));
        };
        if (n == 0 || compare(n - 1) > 0) {
            p = n;
        } else {
            bool scan = true;
            if (compare(0) <= 0) {
                p = 0;
                scan = direction > 0;
            } else {
                int lo = 0;
                int hi = n - 1;
                while (hi - lo > 1) {
                    const int mid = (lo + hi) / 2;
                    if (compare(mid) <= 0)
                        hi = mid;
                    else
                        lo = mid;
                }
                p = hi;
            }
            if (scan && direction < 0) {
                while (p > 1 && compare(p - 1) <= 0) --p;
            } else if (scan && direction > 0) {
                while (p < n - 1 && compare(p + 1) == 0) ++p;
            }
        }
        if (p < n && compare(p) == 0) {
            matchNode = current;
            matchIndex = p;
            if (direction == 0) break;
            if (direction > 0) ++p;
        }
        if (node::isLeaf(current)) break;
        current = m_path.descend(current, static_cast<std::uint16_t>(p), node::childBlock(current, p));
        if (!current) return false;
    }

    if (mode != FindMode::EqualKey) return m_path.push(current, static_cast<std::uint16_t>(p));

    const int distance = std::abs(direction);
    if (distance <= 1 || (distance == 2 && matchNode)) {
        if (!matchNode) {
            const bool released = m_file.releaseBlock(current, false);
            return m_path.release() && released;
        }
        if (current != matchNode) {
            bool ok = m_file.releaseBlock(current, false);
            IndexPath::Entry entry;
            for (;;) {
                if (!m_path.pop(entry)) return false;  // the match is always on the path
                if (entry.node == matchNode) break;
                if (!m_file.releaseBlock(entry.node, false)) ok = false;
            }
            if (!ok) {
                (void)m_file.releaseBlock(matchNode, false);
                return false;
            }
        }
        return m_path.push(matchNode, static_cast<std::uint16_t>(matchIndex));
    }
    return positionNear(current, p, direction);
}

bool CityIndex::positionNear(unsigned char* current, int p, int direction) {
    if (direction < 0 && p > 0) return m_path.push(current, static_cast<std::uint16_t>(p - 1));
    if (direction > 0 && p < node::recordCount(current).value_or(0))
        return m_path.push(current, static_cast<std::uint16_t>(p));
    // Climb while the position is at the start (going back) or the end (going forward) of its node.
    bool ok = m_file.releaseBlock(current, false);
    IndexPath::Entry entry;
    while (m_path.pop(entry)) {
        const int n = node::recordCount(entry.node).value_or(0);
        if (direction < 0 && entry.index > 0)
            return m_path.push(entry.node, static_cast<std::uint16_t>(entry.index - 1)) && ok;
        if (direction > 0 && entry.index < n) return m_path.push(entry.node, entry.index) && ok;
        if (!m_file.releaseBlock(entry.node, false)) ok = false;
    }
    return ok;
}

std::optional<CityRecord> CityIndex::cursorRecord() const {
    if (m_path.empty()) return std::nullopt;
    const IndexPath::Entry& entry = m_path.top();
    const std::optional<int> count = node::recordCount(entry.node);
    if (!count || entry.index >= *count) return std::nullopt;
    return node::record(entry.node, entry.index);
}

}  // namespace pinforge
