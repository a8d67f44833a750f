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

void MarkerEditing::notify(SelectionListChange::Kind kind, std::size_t first, std::size_t second) {
    m_view.selectionListChanged(SelectionListChange{kind, first, second});
}

void MarkerEditing::start() {
    writeControls();
    m_captions.clear();
    m_captions.reserve(m_markers.count());
    for (const MarkerRecord& record : m_markers.records()) m_captions.push_back(markerCaption(record));
    m_selection = m_markers.empty() ? std::nullopt : std::optional<std::size_t>(0);
    notify(SelectionListChange::Kind::Reset);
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
    notify(SelectionListChange::Kind::Selected);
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
    notify(SelectionListChange::Kind::Appended, *m_selection);
    loadSelection();
}

void MarkerEditing::deleteSelectedMarker() {
    if (!m_selection) return;
    const std::size_t position = *m_selection;
    m_markers.removeMarker(position);
    m_captions.erase(m_captions.begin() + static_cast<std::ptrdiff_t>(position));
    m_selection = position < m_captions.size() ? std::optional<std::size_t>(position) : std::nullopt;
    notify(SelectionListChange::Kind::Removed, position);
    loadSelection();
}

void MarkerEditing::deleteAllMarkers() {
    m_captions.clear();
    m_markers.removeAllMarkers();
    m_selection.reset();
    notify(SelectionListChange::Kind::Reset);
    loadSelection();
}

void MarkerEditing::moveMarkerUp() {
    if (!m_selection || *m_selection == 0) return;
    const std::size_t position = *m_selection;
    std::swap(m_captions[position - 1], m_captions[position]);
    m_selection = position - 1;
    m_markers.swapMarkers(position - 1, position);
    notify(SelectionListChange::Kind::Swapped, position - 1, position);
}

void MarkerEditing::moveMarkerDown() {
    if (!m_selection || *m_selection + 1 >= m_captions.size()) return;
    const std::size_t position = *m_selection;
    std::swap(m_captions[position], m_captions[position + 1]);
    m_selection = position + 1;
    m_markers.swapMarkers(position, position + 1);
    notify(SelectionListChange::Kind::Swapped, position, position + 1);
}

namespace {

bool isTextOrSymbolControl(MarkerControl control) {
    switch (control) {
        case MarkerControl::KOORD:
        case MarkerControl::CLICK_DESCRIPTION:
        case MarkerControl::OVER_DESCRIPTION:
        case MarkerControl::INTERNAL_DESCRIPTION:
        case MarkerControl::ICON:
        case MarkerControl::LABEL_CONTENT:
        case MarkerControl::LABEL_OFFSET_X:
        case MarkerControl::LABEL_OFFSET_Y:
        case MarkerControl::CONNECT_LINEWIDTH:
        case MarkerControl::CONNECT_OPACITY:
        case MarkerControl::CATEGORY:
            return true;
        default:
            return false;
    }
}

}  // namespace

void MarkerEditing::controlChanged(MarkerControl control) {
    if (!m_changeHandling && isTextOrSymbolControl(control)) return;
    if (!m_selection) return;
    // A failed validation leaves the failing field and those after it at their last valid values.
    (void)m_view.readControls(m_fields);

    MarkerRecord& target = m_markers.at(*m_selection);
    const MarkerRecord& from = m_fields.marker;
    switch (control) {
        case MarkerControl::KOORD:
            target.KOORD = from.KOORD;
            break;
        case MarkerControl::CLICK_DESCRIPTION:
            target.CLICK_DESCRIPTION = from.CLICK_DESCRIPTION;
            break;
        case MarkerControl::CENTERVALUE:
            target.CENTERVALUE = from.CENTERVALUE;
            break;
        case MarkerControl::SHOW:
            target.SHOW = from.SHOW;
            break;
        case MarkerControl::OVER_DESCRIPTION:
            target.OVER_DESCRIPTION = from.OVER_DESCRIPTION;
            break;
        case MarkerControl::INTERNAL_DESCRIPTION:
            target.INTERNAL_DESCRIPTION = from.INTERNAL_DESCRIPTION;
            break;
        case MarkerControl::ICON:
            // No entry selected stores nothing; the empty entry stores the empty id.
            if (m_fields.iconEntry && *m_fields.iconEntry < m_symbols.size())
                target.ICON = std::string(m_symbols[*m_fields.iconEntry]->id);
            break;
        case MarkerControl::ICON_SHADOW:
            target.ICON_SHADOW = from.ICON_SHADOW;
            break;
        case MarkerControl::LABEL_CONTENT:
            target.LABEL_CONTENT = from.LABEL_CONTENT;
            break;
        case MarkerControl::LABEL_ALIGN_X:
            target.LABEL_ALIGN_X = from.LABEL_ALIGN_X;
            break;
        case MarkerControl::LABEL_ALIGN_Y:
            target.LABEL_ALIGN_Y = from.LABEL_ALIGN_Y;
            break;
        case MarkerControl::LABEL_OFFSET_X:
            target.LABEL_OFFSET_X = from.LABEL_OFFSET_X;
            break;
        case MarkerControl::LABEL_OFFSET_Y:
            target.LABEL_OFFSET_Y = from.LABEL_OFFSET_Y;
            break;
        case MarkerControl::LABEL_SHOWTOP:
            target.LABEL_SHOWTOP = from.LABEL_SHOWTOP;
            break;
        case MarkerControl::SHOWICON:
            target.SHOWICON = from.SHOWICON;
            break;
        case MarkerControl::CONNECT_WITH_NEXT:
            target.CONNECT_WITH_NEXT = from.CONNECT_WITH_NEXT;
            break;
        case MarkerControl::CONNECT_LINEWIDTH:
            target.CONNECT_LINEWIDTH = from.CONNECT_LINEWIDTH;
            break;
        case MarkerControl::CONNECT_OPACITY:
            target.CONNECT_OPACITY = from.CONNECT_OPACITY;
            break;
        case MarkerControl::CATEGORY:
            target.CATEGORY = from.CATEGORY;
            break;
        case MarkerControl::USE_IN_CONTENTTABLE:
            target.USE_IN_CONTENTTABLE = from.USE_IN_CONTENTTABLE;
            break;
        case MarkerControl::CONTENTTABLE_ZOOM:
            target.CONTENTTABLE_ZOOM = from.CONTENTTABLE_ZOOM;
            break;
        case MarkerControl::CONTENTTABLE_MAPTYPE:
            target.CONTENTTABLE_MAPTYPE = from.CONTENTTABLE_MAPTYPE;
            break;
        case MarkerControl::CLICK_INSERT_ROUTE:
            target.CLICK_INSERT_ROUTE = from.CLICK_INSERT_ROUTE;
            break;
        case MarkerControl::OVER_INSERT_ROUTE:
            target.OVER_INSERT_ROUTE = from.OVER_INSERT_ROUTE;
            break;
    }
    if (control == MarkerControl::KOORD || control == MarkerControl::INTERNAL_DESCRIPTION)
        refreshCaption(*m_selection);
}

void MarkerEditing::colourChanged(std::uint32_t colour) {
    m_fields.marker.CONNECT_COLOR = colour;
    if (m_selection) m_markers.at(*m_selection).CONNECT_COLOR = colour;
}

void MarkerEditing::refreshCaption(std::size_t position) {
    if (position >= m_captions.size() || position >= m_markers.count()) return;
    m_captions[position] = m_markers.markerCaption(position);
    notify(SelectionListChange::Kind::Renamed, position);
}

void MarkerEditing::insertPlace(const std::string& coordinate, const std::string& description) {
    newMarkerFromStyle();
    m_fields.marker.KOORD = coordinate;
    m_fields.marker.INTERNAL_DESCRIPTION = description;
    writeControls();
    controlChanged(MarkerControl::KOORD);
    controlChanged(MarkerControl::INTERNAL_DESCRIPTION);
}

void MarkerEditing::markersAppended() {
    const std::size_t first = m_captions.size();
    m_captions.reserve(m_markers.count());
    for (std::size_t i = first; i < m_markers.count(); ++i) m_captions.push_back(m_markers.markerCaption(i));
    m_selection = m_captions.empty() ? std::nullopt : std::optional<std::size_t>(0);
    notify(SelectionListChange::Kind::Appended, first);
    loadSelection();
}

}  // namespace pinforge
