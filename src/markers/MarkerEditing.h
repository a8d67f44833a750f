#pragma once
// The rules of the marker editor's list operations ("Hinzufügen", "Löschen", "Alle löschen", "Nach oben",
// "Nach unten") on the MarkerList and on a model of the editor's selection list "Auswahl:", whose entry i
// always stands for marker i. Also loading the selection into the working fields. The dialog binds its
// controls to this object and holds no rules of its own.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "markers/IconCatalogue.h"
#include "markers/MarkerEditorView.h"
#include "markers/MarkerList.h"

namespace pinforge {

class MarkerEditing {
public:
    // The list and the view must outlive this object. `symbols` is the symbol list in display order.
    MarkerEditing(MarkerList& markers, MarkerEditorView& view,
                  std::vector<const IconEntry*> symbols = iconDisplayOrder());

    // Start of the window: the working fields into the controls, one caption per marker, entry 0
    // selected (none with an empty list), and that marker loaded.
    void start();

    // "Hinzufügen": a new marker at the end with the style on display and empty content, selected.
    void newMarkerFromStyle();
    // "Löschen": removes the selected marker; the one that followed it is selected (none after the last).
    void deleteSelectedMarker();
    // "Alle löschen": empties the list; the default marker is shown.
    void deleteAllMarkers();
    // "Nach oben" / "Nach unten": exchanges the selected marker with its neighbour; the selection
    // follows it. The working fields are not reloaded.
    void moveMarkerUp();
    void moveMarkerDown();
    // Renews the caption of one entry (after KOORD or INTERNAL_DESCRIPTION changed), keeping the selection.
    void refreshCaption(std::size_t position);

    // "Einfügen" of a city suggestion: a new marker as "Hinzufügen" makes it, whose coordinate and
    // description fields are then set to these texts, shown, and stored as if the user had typed them.
    void insertPlace(const std::string& coordinate, const std::string& description);
    // After markers were appended to the list behind the editor (the database import): their captions
    // are added to the selection list, entry 0 is selected (none with an empty list) and loaded.
    void markersAppended();

    // The transfer from the controls into the working fields, validating (a failure shows its message).
    bool transferFromControls() { return m_view.readControls(m_fields); }

    // A control of the editor changed: with a marker selected, all controls are transferred (validating)
    // and that control's working field is stored into the marker; after a failed validation a control
    // after the failing one stores the value it held before. Text fields and the symbol list do nothing
    // while change handling is off.
    void controlChanged(MarkerControl control);
    // The "Farbe" picker chose a colour: stored into the selected marker without a transfer.
    void colourChanged(std::uint32_t colour);

    // A selection made by the user in "Auswahl:"; loads the marker. Out-of-range positions select none.
    void select(std::optional<std::size_t> position);
    // Loading a marker: the default marker into the working fields and controls, then the selected one.
    void loadSelection();

    const std::vector<std::string>& captions() const { return m_captions; }
    std::optional<std::size_t> selection() const { return m_selection; }
    MarkerWorkingFields& fields() { return m_fields; }
    const MarkerWorkingFields& fields() const { return m_fields; }
    const std::vector<const IconEntry*>& symbols() const { return m_symbols; }
    // Off while the editor writes its own values into the controls: change notifications raised then
    // must not be stored.
    bool changeHandlingOn() const { return m_changeHandling; }

private:
    void writeControls();
    void notify(SelectionListChange::Kind kind, std::size_t first = 0, std::size_t second = 0);

    MarkerList& m_markers;
    MarkerEditorView& m_view;
    std::vector<const IconEntry*> m_symbols;
    std::vector<std::string> m_captions;
    std::optional<std::size_t> m_selection;
    MarkerWorkingFields m_fields;
    bool m_changeHandling = true;
};

}  // namespace pinforge
