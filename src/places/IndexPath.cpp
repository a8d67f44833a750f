#include "places/IndexPath.h"

namespace pinforge {

bool IndexPath::push(unsigned char* node, std::uint16_t index) {
    if (m_depth >= kMaxDepth) {
        (void)m_file.releaseBlock(node, false);
        return false;
    }
    m_entries[static_cast<size_t>(m_depth++)] = Entry{node, index};
    return true;
}

bool IndexPath::pop(Entry& entry) {
    if (m_depth == 0) return false;
    entry = m_entries[static_cast<size_t>(--m_depth)];
    return true;
}

unsigned char* IndexPath::descend(unsigned char* node, std::uint16_t index, std::int32_t child) {
    if (!push(node, index)) return nullptr;
    return m_file.fetchBlock(child);
}

bool IndexPath::release() {
    bool ok = true;
    Entry entry;
    while (pop(entry))
        if (!m_file.releaseBlock(entry.node, false)) ok = false;
    return ok;
}

}  // namespace pinforge
