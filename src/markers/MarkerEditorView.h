#pragma once
// The marker editor's side of the editing operations: its working fields and the controls they are
// moved to and from. The dialog implements MarkerEditorView; MarkerEditing holds the rules.

#include <cstddef>
#include <optional>

#include "markers/MarkerRecord.h"

namespace pinforge {

// What the editor's controls held at the last transfer, one value per control. SHOWICON is kept as the
// marker stores it (the dialog shows it inverted as "Nicht anzeigen"); marker.ICON is the displayed
// marker's own id, while the symbol list's selection is iconEntry. marker.CONNECT_COLOR is the colour
// the "Farbe" picker shows.
struct MarkerWorkingFields {
    MarkerRecord marker;
    std::optional<std::size_t> iconEntry = 0;  // position in the symbol list's display order
};

// The editor's controls whose changes are stored into the selected marker, in the transfer order. The
// three configuration-wide check boxes and "Stadt:" have no change handler; the "Farbe" picker reports
// through MarkerEditing::colourChanged.
enum class MarkerControl {
    KOORD,
    CLICK_DESCRIPTION,
    CENTERVALUE,
    SHOW,
    OVER_DESCRIPTION,
    INTERNAL_DESCRIPTION,
    ICON,  // the symbol list
    ICON_SHADOW,
    LABEL_CONTENT,
    LABEL_ALIGN_X,
    LABEL_ALIGN_Y,
    LABEL_OFFSET_X,
    LABEL_OFFSET_Y,
    LABEL_SHOWTOP,
    SHOWICON,  // "Nicht anzeigen", inverted
    CONNECT_WITH_NEXT,
    CONNECT_LINEWIDTH,
    CONNECT_OPACITY,
    CATEGORY,
    USE_IN_CONTENTTABLE,
    CONTENTTABLE_ZOOM,
    CONTENTTABLE_MAPTYPE,
    CLICK_INSERT_ROUTE,
    OVER_INSERT_ROUTE,
};

// What changed in the selection list "Auswahl:" since the last notification, so that a view of a long
// list renews only the entries concerned. The selection itself is always MarkerEditing::selection().
struct SelectionListChange {
    enum class Kind {
        Reset,     // any caption and the number of entries may have changed
        Appended,  // entries from `first` to the end were added
        Removed,   // entry `first` was removed; the later ones moved one position towards the front
        Swapped,   // entries `first` and `second` exchanged their captions
        Renamed,   // entry `first` has a new caption
        Selected,  // only the selection changed
    };
    Kind kind = Kind::Reset;
    std::size_t first = 0;
    std::size_t second = 0;
};

class MarkerEditorView {
public:
    virtual ~MarkerEditorView() = default;
    // Transfer from the controls into the working fields, in the transfer order, validating; the first
    // failing field shows its message and it and the fields after it keep their values. False then.
    // marker.ICON and marker.CONNECT_COLOR are not controls of the transfer and stay as they are.
    virtual bool readControls(MarkerWorkingFields& fields) = 0;
    // Every working field into its control, the picker's colour included.
    virtual void writeControls(const MarkerWorkingFields& fields) = 0;
    // The selection list's captions or its selection changed; the dialog shows MarkerEditing's list.
    virtual void selectionListChanged(const SelectionListChange& change) { (void)change; }
};

}  // namespace pinforge
