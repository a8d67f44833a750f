#include "markers/MarkerList.h"

#include <utility>

namespace pinforge {

std::string markerCaption(const MarkerRecord& record) {
    std::string caption;
    caption.reserve(record.KOORD.size() + record.INTERNAL_DESCRIPTION.size() + 3);
    caption += record.KOORD;
    caption += " (";
    caption += record.INTERNAL_DESCRIPTION;
    caption += ')';
    return caption;
}

bool MarkerList::removeMarker(std::size_t position) {
    if (position >= m_records.size()) return false;
    m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(position));
    return true;
}

bool MarkerList::swapMarkers(std::size_t a, std::size_t b) {
    if (a >= m_records.size() || b >= m_records.size()) return false;
    if (a != b) std::swap(m_records[a], m_records[b]);
    return true;
}

}  // namespace pinforge
