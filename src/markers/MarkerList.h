#pragma once
// The one program-wide ordered list of markers of the configuration that is loaded. Markers are held by
// value and addressed by 0-based position; the order is the page order of markers, legend rows and
// connecting lines. Loading a configuration replaces the contents; the marker editor, the city
// suggestions and the database import edit it in place; the page generator reads records() in order.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "markers/MarkerRecord.h"

namespace pinforge {

// The text a marker shows in the editor's selection list: KOORD + " (" + INTERNAL_DESCRIPTION + ")".
std::string markerCaption(const MarkerRecord& record);

class MarkerList {
public:
    std::size_t count() const { return m_records.size(); }
    bool empty() const { return m_records.empty(); }

    // Requires: position < count().
    MarkerRecord& at(std::size_t position) { return m_records[position]; }
    const MarkerRecord& at(std::size_t position) const { return m_records[position]; }

    // Stores a copy after the last marker; its position is the former count.
    void appendMarker(const MarkerRecord& record) { m_records.push_back(record); }
    void appendMarker(MarkerRecord&& record) { m_records.push_back(std::move(record)); }
    // Removes one marker; the later ones move one position towards the front. False when out of range.
    bool removeMarker(std::size_t position);
    void removeAllMarkers() { m_records.clear(); }
    // The list becomes these records.
    void assignMarkers(std::vector<MarkerRecord>&& records) { m_records = std::move(records); }
    // Exchanges every field of two markers. False (and nothing changed) when either is out of range.
    bool swapMarkers(std::size_t a, std::size_t b);
    // Requires: position < count().
    std::string markerCaption(std::size_t position) const {
        return pinforge::markerCaption(m_records[position]);
    }

    // Every marker, first to last.
    const std::vector<MarkerRecord>& records() const { return m_records; }
    void reserve(std::size_t count) { m_records.reserve(count); }

private:
    std::vector<MarkerRecord> m_records;
};

}  // namespace pinforge
