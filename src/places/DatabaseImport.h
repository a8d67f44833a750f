#pragma once
// The marker editor's "Aus Datenbank importieren...": one marker per record of a record database,
// read through the vorn_db library. The library supplies the source and the linking of its columns to
// the ten marker fields; ImportLinkCheck validates the linking; a record's coordinate is its LATLNG
// text, or else its CITY (and COUNTRY) resolved through the city indexes. Records without a usable
// coordinate are skipped silently. A record with a street or a postcode and no LATLNG link (or an empty
// LATLNG value) is placed through the geocoder first, when one is given, and by its town when the
// geocoder finds nothing or cannot be reached. New markers are appended to the list, all at once at the end,
// so an import that is cancelled adds nothing; the caller (the editor) then appends their captions to
// "Auswahl:", selects entry 0 and loads it, also after an import of zero records.
//
// Long imports: ImportRun::progress is called before each record and several times a second while the
// geocoder waits or asks; returning false cancels the import.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "markers/IconCatalogue.h"
#include "markers/MarkerEditorView.h"
#include "markers/MarkerList.h"
#include "places/AddressGeocoder.h"
#include "places/CountryIndexTable.h"
#include "places/RecordDbBridge.h"
#include "platform/Desktop.h"

namespace pinforge {

// The marker fields offered for linking, by the index passed to the library.
// STREET and POSTCODE (with CITY and COUNTRY) form the address the geocoder is asked for.
inline constexpr std::array<const char*, 12> kImportFieldNames = {
    "LATLNG",    "CITY", "COUNTRY",     "DESCRIPTION", "CLICKTEXT", "MOUSEOVERTEXT",
    "LABELTEXT", "SHOW", "CENTERVALUE", "TOPLABEL",    "STREET",    "POSTCODE"};

// What a new marker takes from the editor's controls, as one value.
struct ImportStyle {
    // The editor's values: LABEL_ALIGN_X/Y, LABEL_OFFSET_X/Y, ICON_SHADOW, SHOWICON, CONNECT_WITH_NEXT,
    // CONNECT_COLOR (the "Farbe" picker), CONNECT_OPACITY, CATEGORY, USE_IN_CONTENTTABLE,
    // CONTENTTABLE_ZOOM, CONTENTTABLE_MAPTYPE, CLICK_INSERT_ROUTE, OVER_INSERT_ROUTE, and LABEL_SHOWTOP
    // for records without a TOPLABEL link. The other fields are not read (CONNECT_LINEWIDTH stays 4).
    MarkerRecord editor;
    // The icon id of the selected "Symbol:" entry; none when no entry is selected.
    std::optional<std::string> icon;
};

// The style of the editor's working fields (after the transfer from its controls); the icon is the id
// of the symbol entry fields.iconEntry names in `symbols`, when one is selected.
ImportStyle importStyleOf(const MarkerWorkingFields& fields, const std::vector<const IconEntry*>& symbols);

// A source given up front (the command line): the library then shows no dialog. Windows-1252.
struct ImportSource {
    std::string path;
    std::string table;  // empty: the database's only table (or a text file)
    // (marker field, column) pairs; none: the library proposes the links from the column names.
    std::optional<std::vector<std::pair<std::string, std::string>>> links;
};

// Progress of a running import: (records done, records in all); false cancels the import.
using ImportProgress = std::function<bool(std::size_t done, std::size_t total)>;

// How one import runs, besides what it imports into.
struct ImportRun {
    const ImportSource* source = nullptr;  // none: the library asks the user (its dialog)
    AddressGeocoder* geocoder = nullptr;   // none: addresses are placed by their town only
    ImportProgress progress;               // none: the import runs to its end
};

struct ImportOutcome {
    bool imported = false;               // the library delivered records; false: nothing changed
    bool cancelled = false;              // progress said stop; nothing changed
    bool coordinatesLinked = false;      // LATLNG was linked: every record carried its coordinate
    std::size_t added = 0;               // markers appended
    std::size_t skipped = 0;             // records without a usable coordinate (not placed at all)
    std::size_t placedByAddress = 0;     // added markers placed by the geocoder
    std::size_t placedByTown = 0;        // added markers placed by their town in the city indexes
    std::size_t invalidCoordinates = 0;  // added markers whose KOORD the page will skip (CoordinateRule)
    std::string error;                   // the library's reason when a given source failed, Windows-1252
    std::string geocoderError;           // why the geocoder could not be asked (the first failure)
};

// The numeric value of a record's text as a byte-wide flag: the leading decimal integer (after
// blanks, with a sign, as atoi reads it; 0 without one), its low 8 bits. Null counts as 0.
std::uint8_t importFlagValue(const char* text);

// Runs the import. Does nothing and reports nothing when the bridge is not ready. The link check's
// messages go to desktop.
[[nodiscard]] ImportOutcome importFromDatabase(RecordDbBridge& bridge, CountryIndexTable& indexes,
                                               MarkerList& markers, const ImportStyle& style,
                                               Desktop& desktop, const ImportRun& run);
// The same with a source given up front (or none), no geocoder and no progress.
[[nodiscard]] ImportOutcome importFromDatabase(RecordDbBridge& bridge, CountryIndexTable& indexes,
                                               MarkerList& markers, const ImportStyle& style,
                                               Desktop& desktop, const ImportSource* source = nullptr);

// What an import did, in German (Windows-1252), for the window's message and the command line: the
// markers added and the records skipped; when records were placed by address or town (LATLNG was not
// linked, or some records lacked their coordinate), how many were placed by address, by town and not
// at all, as a second line.
std::string importSummary(const ImportOutcome& outcome);
// Notes that belong beside the summary (the geocoder could not be asked; markers with coordinates the
// page skips), one a line; empty when there are none.
std::string importNotes(const ImportOutcome& outcome);

}  // namespace pinforge
