#include "markers/MarkerEditing.h"

#include <utility>

namespace pinforge {

MarkerEditing::MarkerEditing(MarkerList& markers, MarkerEditorView& view,
                             std::vector<const IconEntry*> symbols)
    : m_markers(markers), m_view(view), m_symbols(std::move(symbols)) {}

void MarkerEditing::writeControls() {
    m_changeHandling = false;
    m_view.writeControls(m_fields);
    m_changeHandling = true;
}

void MarkerEditing::start() {
    writeControls();
    m_captions.clear();
    m_captions.reserve(m_markers.count());
    for (const MarkerRecord& record : m_markers.records()) m_captions.push_back(markerCaption(record));
    m_selection = m_markers.empty() ? std::nullopt : std::optional<std::size_t>(0);
    m_view.selectionListChanged();
    loadSelection();
}

void MarkerEditing::loadSelection() {
    const MarkerRecord defaults;
    m_fields.marker = defaults;
    m_fields.iconEntry = m_symbols.empty() ? std::nullopt : std::optional<std::size_t>(0);
    writeControls();
    if (!m_selection) return;
    m_fields.marker = m_markers.at(*m_selection);
    // A marker whose id is in no entry keeps it; the list stays on the empty entry.
    if (const auto entry = findIconById(m_symbols, m_fields.marker.ICON)) m_fields.iconEntry = entry;
    writeControls();
}

void MarkerEditing::select(std::optional<std::size_t> position) {
    m_selection = position && *position < m_captions.size() ? position : std::nullopt;
    m_view.selectionListChanged();
    loadSelection();
}

void MarkerEditing::newMarkerFromStyle() {
    // A failed validation leaves the working fields at their last valid values, which are used.
    (void)m_view.readControls(m_fields);

    const MarkerRecord& style = m_fields.marker;
    MarkerRecord record;
    record.ICON_SHADOW = style.ICON_SHADOW;
    record.SHOWICON = style.SHOWICON;
    record.LABEL_ALIGN_X = style.LABEL_ALIGN_X;
    record.LABEL_ALIGN_Y = style.LABEL_ALIGN_Y;
    record.LABEL_SHOWTOP = style.LABEL_SHOWTOP;
    record.CONNECT_WITH_NEXT = style.CONNECT_WITH_NEXT;
    record.CONNECT_COLOR = style.CONNECT_COLOR;
    record.CONNECT_LINEWIDTH = style.CONNECT_LINEWIDTH;
    record.CONNECT_OPACITY = style.CONNECT_OPACITY;
    record.USE_IN_CONTENTTABLE = style.USE_IN_CONTENTTABLE;
    record.CONTENTTABLE_ZOOM = style.CONTENTTABLE_ZOOM;
    record.CONTENTTABLE_MAPTYPE = style.CONTENTTABLE_MAPTYPE;
    record.CLICK_INSERT_ROUTE = style.CLICK_INSERT_ROUTE;
    record.OVER_INSERT_ROUTE = style.OVER_INSERT_ROUTE;
    if (m_fields.iconEntry && *m_fields.iconEntry < m_symbols.size())
        record.ICON = std::string(m_symbols[*m_fields.iconEntry]->id);

    m_captions.push_back(markerCaption(record));
    m_markers.appendMarker(std::move(record));
    m_selection = m_captions.size() - 1;
    m_view.selectionListChanged();
    loadSelection();
}

void MarkerEditing::deleteSelectedMarker() {
    if (!m_selection) return;
    const std::size_t position = *m_selection;
    m_markers.removeMarker(position);
    m_captions.erase(m_captions.begin() + static_cast<std::ptrdiff_t>(position));
    m_selection = position < m_captions.size() ? std::optional<std::size_t>(position) : std::nullopt;
    m_view.selectionListChanged();
    loadSelection();
}

void MarkerEditing::deleteAllMarkers() {
    m_captions.clear();
    m_markers.removeAllMarkers();
    m_selection.reset();
    m_view.selectionListChanged();
    loadSelection();
}

void MarkerEditing::moveMarkerUp() {
    if (!m_selection || *m_selection == 0) return;
    const std::size_t position = *m_selection;
    std::swap(m_captions[position - 1], m_captions[position]);
    m_selection = position - 1;
    m_markers.swapMarkers(position - 1, position);
    m_view.selectionListChanged();
}

void MarkerEditing::moveMarkerDown() {
    if (!m_selection || *m_selection + 1 >= m_captions.size()) return;
    const std::size_t position = *m_selection;
    std::swap(m_captions[position], m_captions[position + 1]);
    m_selection = position + 1;
    m_markers.swapMarkers(position, position + 1);
    m_view.selectionListChanged();
}

void MarkerEditing::refreshCaption(std::size_t position) {
    if (position >= m_captions.size() || position >= m_markers.count()) return;
    m_captions[position] = m_markers.markerCaption(position);
    m_view.selectionListChanged();
}

}  // namespace pinforge
