#include "places/DatabaseImport.h"

#include <cstdint>
#include <limits>

#include "markers/CoordinateRule.h"
#include "places/CityLookup.h"
#include "places/ImportLinkCheck.h"
#include "platform/Cp1252Literal.h"
#include "platform/TextTrim.h"
#include "settings/StoredTextLimit.h"

namespace pinforge {
namespace {

enum ImportField : std::int32_t {
    kLatLng,
    kCity,
    kCountry,
    kDescription,
    kClickText,
    kMouseOverText,
    kLabelText,
    kShow,
    kCenterValue,
    kTopLabel,
    kStreet,
    kPostcode,
};

// The arguments whose meaning the library's header documents.
constexpr std::int32_t kReadOnly = 2;
constexpr std::int32_t kAllowDialog = 1;
constexpr std::int32_t kImportFlags = 292;

VORNDB_FIELDDEF fieldDefinition(const char* name) {
    VORNDB_FIELDDEF definition{};
    definition.structSize = static_cast<std::int32_t>(sizeof definition);
    definition.parentId = -1;
    definition.fieldType = VORNDB_FIELD_TEXT;
    definition.visible = 1;
    definition.linkable = 1;
    definition.name = name;
    definition.caption = name;
    definition.maxLength = -1;
    return definition;
}

// Closes the database and hands the record list back however the import ends.
class OpenImport {
public:
    OpenImport(const RecordDbBridge::Exports& exports, VORNDB_HANDLE db) : m_exports(exports), m_db(db) {}
    ~OpenImport() {
        if (m_records) m_exports.deleteRecordList(m_records);
        m_exports.closeDb(m_db);
    }
    OpenImport(const OpenImport&) = delete;
    OpenImport& operator=(const OpenImport&) = delete;

    VORNDB_RECORD*& records() { return m_records; }
    std::string lastError() const {
        const char* text = m_exports.lastError(m_db);
        return text ? text : "";
    }

private:
    const RecordDbBridge::Exports& m_exports;
    VORNDB_HANDLE m_db;
    VORNDB_RECORD* m_records = nullptr;
};

// Which marker fields the accepted linking holds, looked up once for all records.
struct LinkedFields {
    explicit LinkedFields(const ImportLinkCheck& check) {
        for (std::size_t f = 0; f < kImportFieldNames.size(); ++f)
            linked[f] = check.isLinked(kImportFieldNames[f]);
    }
    bool operator[](ImportField field) const { return linked[static_cast<std::size_t>(field)]; }
    std::array<bool, kImportFieldNames.size()> linked{};
};

std::string counted(std::size_t count, std::string_view one, std::string_view many) {
    std::string text = std::to_string(count) + " ";
    text += count == 1 ? one : many;
    return text;
}

// The description of a marker placed by its address: "Hauptstraße 1, 69117 Heidelberg, D".
std::string addressDescription(const StreetAddress& address) {
    std::string town = address.postcode;
    if (!address.city.empty()) town += (town.empty() ? "" : " ") + address.city;
    std::string description = address.street;
    const std::string* const parts[] = {&town, &address.country};
    for (const std::string* part : parts)
        if (!part->empty()) description += (description.empty() ? "" : ", ") + *part;
    return description;
}

enum class Placement { ByAddress, ByTown, NotPlaced, Cancelled };

// Places a record without a coordinate: by its street address through the geocoder when it has one,
// else (or when the geocoder finds nothing) by its town through the city indexes. A placed marker gets
// its KOORD and the place as its description; one not placed is left as it is. A geocoder that cannot
// be reached is dropped (geocoder becomes null, error says why), so the remaining records go by town at
// once rather than each waiting for the same failure.
Placement placeRecord(const StreetAddress& address, AddressGeocoder*& geocoder, CountryIndexTable& indexes,
                      const std::function<bool()>& keepGoing, MarkerRecord& marker, std::string& error) {
    if (geocoder && (!address.street.empty() || !address.postcode.empty())) {
        const GeocodeResult placed = geocoder->geocode(address, keepGoing);
        switch (placed.status) {
            case GeocodeResult::Status::Cancelled:
                return Placement::Cancelled;
            case GeocodeResult::Status::Unavailable:
                error = placed.error;
                geocoder = nullptr;
                break;
            case GeocodeResult::Status::Found:
                marker.KOORD = placed.coordinate;
                marker.INTERNAL_DESCRIPTION = addressDescription(address);
                return Placement::ByAddress;
            case GeocodeResult::Status::NotFound:
                break;
        }
    }
    if (address.city.empty()) return Placement::NotPlaced;
    std::string coordinate(trimmed(resolveCity(indexes, address.city, address.country)));
    if (coordinate.empty()) return Placement::NotPlaced;
    marker.KOORD = std::move(coordinate);
    marker.INTERNAL_DESCRIPTION =
        address.country.empty() ? address.city : address.city + ", " + address.country;
    return Placement::ByTown;
}

void takeStyle(const ImportStyle& style, MarkerRecord& marker) {
    const MarkerRecord& editor = style.editor;
    marker.LABEL_ALIGN_X = editor.LABEL_ALIGN_X;
    marker.LABEL_ALIGN_Y = editor.LABEL_ALIGN_Y;
    marker.LABEL_OFFSET_X = editor.LABEL_OFFSET_X;
    marker.LABEL_OFFSET_Y = editor.LABEL_OFFSET_Y;
    marker.ICON_SHADOW = editor.ICON_SHADOW;
    marker.SHOWICON = editor.SHOWICON;
    marker.CONNECT_WITH_NEXT = editor.CONNECT_WITH_NEXT;
    marker.CONNECT_COLOR = editor.CONNECT_COLOR;
    marker.CONNECT_OPACITY = editor.CONNECT_OPACITY;
    marker.CATEGORY = editor.CATEGORY;
    marker.USE_IN_CONTENTTABLE = editor.USE_IN_CONTENTTABLE;
    marker.CONTENTTABLE_ZOOM = editor.CONTENTTABLE_ZOOM;
    marker.CONTENTTABLE_MAPTYPE = editor.CONTENTTABLE_MAPTYPE;
    marker.CLICK_INSERT_ROUTE = editor.CLICK_INSERT_ROUTE;
    marker.OVER_INSERT_ROUTE = editor.OVER_INSERT_ROUTE;
    if (style.icon) marker.ICON = *style.icon;
}

}  // namespace

ImportStyle importStyleOf(const MarkerWorkingFields& fields, const std::vector<const IconEntry*>& symbols) {
    ImportStyle style{fields.marker, std::nullopt};
    if (fields.iconEntry && *fields.iconEntry < symbols.size() && symbols[*fields.iconEntry])
        style.icon = std::string(symbols[*fields.iconEntry]->id);
    return style;
}

std::uint8_t importFlagValue(const char* text) {
    if (!text) return 0;
    const char* at = text;
    while (isWhiteSpace(*at)) ++at;
    const bool negative = *at == '-';
    if (*at == '-' || *at == '+') ++at;
    // Saturates like strtol, so a run of digits of any length has a defined value.
    constexpr std::uint64_t kLimit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    std::uint64_t value = 0;
    for (; *at >= '0' && *at <= '9'; ++at) {
        const auto digit = static_cast<std::uint64_t>(*at - '0');
        value = value > (kLimit - digit) / 10 ? kLimit : value * 10 + digit;
    }
    const std::uint64_t signedValue = negative ? ~value + 1 : value;
    return static_cast<std::uint8_t>(signedValue & 0xFF);
}

ImportOutcome importFromDatabase(RecordDbBridge& bridge, CountryIndexTable& indexes, MarkerList& markers,
                                 const ImportStyle& style, Desktop& desktop, const ImportSource* source) {
    return importFromDatabase(bridge, indexes, markers, style, desktop, ImportRun{source, nullptr, {}});
}

ImportOutcome importFromDatabase(RecordDbBridge& bridge, CountryIndexTable& indexes, MarkerList& markers,
                                 const ImportStyle& style, Desktop& desktop, const ImportRun& run) {
    ImportOutcome outcome;
    if (!bridge.ready()) return outcome;
    const RecordDbBridge::Exports& library = bridge.exports();
    VORNDB_HANDLE db = library.openDb(nullptr, nullptr, nullptr, nullptr, 0, kReadOnly, 0, kAllowDialog);
    if (!db) return outcome;
    OpenImport open(library, db);
    const ImportSource* const source = run.source;

    for (std::size_t f = 0; f < kImportFieldNames.size(); ++f) {
        const VORNDB_FIELDDEF definition = fieldDefinition(kImportFieldNames[f]);
        library.addField(db, &definition, static_cast<std::int32_t>(f), 0);
    }
    if (source) {
        std::vector<const char*> fields;
        std::vector<const char*> columns;
        if (source->links) {
            for (const auto& [field, column] : *source->links) {
                fields.push_back(field.c_str());
                columns.push_back(column.c_str());
            }
        }
        const std::int32_t linkCount =
            source->links ? static_cast<std::int32_t>(fields.size()) : VORNDB_LINKS_PROPOSED;
        if (!library.setSource(db, source->path.c_str(), source->table.c_str(), linkCount, fields.data(),
                               columns.data())) {
            outcome.error = open.lastError();
            return outcome;
        }
    }

    ImportLinkCheck check(desktop);
    std::int32_t count = 0;
    if (!library.importRecords(db, nullptr, nullptr, nullptr, 0, &check, kImportFlags, &count,
                               &open.records(), static_cast<std::int32_t>(kImportFieldNames.size()),
                               kImportFieldNames.data(), kImportFieldNames.data(),
                               &ImportLinkCheck::callback)) {
        // A rejected linking has said why in its own message.
        if (source && !check.rejectedOnce()) outcome.error = open.lastError();
        return outcome;
    }
    VORNDB_RECORD* const records = open.records();
    if (!records || count < 0) count = 0;
    const auto total = static_cast<std::size_t>(count);

    const LinkedFields linked(check);
    outcome.coordinatesLinked = linked[kLatLng];
    AddressGeocoder* geocoder = run.geocoder;  // null once it could not be reached
    std::vector<MarkerRecord> added;           // appended only when the import runs to its end
    std::optional<std::size_t> lastFlagged;    // the new marker that keeps the start flag
    for (std::size_t r = 0; r < total; ++r) {
        const auto keepGoing = [&] { return !run.progress || run.progress(r, total); };
        if (!keepGoing()) {
            outcome.cancelled = true;
            return outcome;
        }
        const VORNDB_RECORD record = records[r];
        const auto data = [&](ImportField field) {
            return library.getData(db, field, record, 1, nullptr, 0, 1);
        };
        const auto text = [&](ImportField field) {
            const char* value = data(field);
            return std::string(value ? value : "");
        };
        const auto trimmedText = [&](ImportField field) {
            return linked[field] ? std::string(trimmed(text(field))) : std::string();
        };

        MarkerRecord marker;  // empty texts, CENTERVALUE 0, SHOW 1, CONNECT_LINEWIDTH 4
        const StreetAddress address{trimmedText(kStreet), trimmedText(kPostcode), trimmedText(kCity),
                                    trimmedText(kCountry)};
        bool place = !linked[kLatLng];
        if (linked[kLatLng]) {
            marker.KOORD = text(kLatLng);
            // A record whose coordinate cell is empty but which has an address is placed by it.
            place = trimmed(marker.KOORD).empty() && (!address.street.empty() || !address.postcode.empty());
        }
        if (place) {
            switch (placeRecord(address, geocoder, indexes, keepGoing, marker, outcome.geocoderError)) {
                case Placement::Cancelled:
                    outcome.cancelled = true;
                    return outcome;
                case Placement::ByAddress:
                    ++outcome.placedByAddress;
                    break;
                case Placement::ByTown:
                    ++outcome.placedByTown;
                    break;
                case Placement::NotPlaced:
                    // With LATLNG linked the record is still a marker, as its empty coordinate makes it.
                    if (linked[kLatLng]) break;
                    ++outcome.skipped;
                    continue;
            }
        }
        if (linked[kDescription]) marker.INTERNAL_DESCRIPTION = text(kDescription);
        if (linked[kClickText]) marker.CLICK_DESCRIPTION = text(kClickText);
        if (linked[kMouseOverText]) marker.OVER_DESCRIPTION = text(kMouseOverText);
        if (linked[kLabelText]) marker.LABEL_CONTENT = text(kLabelText);
        if (linked[kShow]) marker.SHOW = importFlagValue(data(kShow));
        if (linked[kCenterValue]) {
            marker.CENTERVALUE = importFlagValue(data(kCenterValue));
            if (marker.CENTERVALUE != 0) lastFlagged = added.size();
        }
        marker.LABEL_SHOWTOP =
            linked[kTopLabel] ? importFlagValue(data(kTopLabel)) : style.editor.LABEL_SHOWTOP;
        takeStyle(style, marker);

        // A text the settings file cannot hold would be lost at the next start: the import takes nothing,
        // and says so like the link check does (the window shows it, the command line prints it).
        if (auto tooLong = checkMarkerLengths(marker, markers.count() + added.size() + 1)) {
            desktop.showMessage("Datensatz " + std::to_string(r + 1) + ": " + *tooLong, MessageIcon::Error);
            return outcome;
        }
        if (!isValidCoordinate(marker.KOORD)) ++outcome.invalidCoordinates;
        added.push_back(std::move(marker));
    }
    if (run.progress && !run.progress(total, total)) {
        outcome.cancelled = true;
        return outcome;
    }

    // At most one marker keeps the start flag: the last imported record that sets it, which takes it
    // from every marker before it, old or new.
    if (lastFlagged) {
        for (std::size_t m = 0; m < markers.count(); ++m) markers.at(m).CENTERVALUE = 0;
        for (std::size_t m = 0; m < added.size(); ++m)
            if (m != *lastFlagged) added[m].CENTERVALUE = 0;
    }
    outcome.imported = true;
    outcome.added = added.size();
    for (MarkerRecord& marker : added) markers.appendMarker(std::move(marker));
    return outcome;
}

std::string importSummary(const ImportOutcome& outcome) {
    std::string summary = counted(outcome.added, "Markierung", "Markierungen");
    summary += " hinzugefügt, "_cp1252;
    summary += counted(outcome.skipped, "Datensatz", "Datensätze"_cp1252);
    summary += " übersprungen."_cp1252;
    if (!outcome.coordinatesLinked || outcome.placedByAddress + outcome.placedByTown > 0)
        summary += "\nNach Adresse platziert: " + std::to_string(outcome.placedByAddress) +
                   ", nach Ort: " + std::to_string(outcome.placedByTown) +
                   ", nicht platziert: " + std::to_string(outcome.skipped) + ".";
    return summary;
}

std::string importNotes(const ImportOutcome& outcome) {
    std::string notes;
    if (!outcome.geocoderError.empty())
        notes.append("Die Adresssuche ist nicht möglich: "_cp1252)
            .append(outcome.geocoderError)
            .append(" Die Datensätze wurden über ihren Ort platziert."_cp1252);
    if (outcome.invalidCoordinates > 0)
        notes.append(notes.empty() ? "" : "\n")
            .append(counted(outcome.invalidCoordinates, "Markierung", "Markierungen"))
            .append(" ohne gültige Koordinate; die Karten-Seite lässt sie aus."_cp1252);
    return notes;
}

}  // namespace pinforge
