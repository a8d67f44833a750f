#include "OgrReader.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <gdal.h>
#include <ogr_api.h>

#include <charconv>
#include <memory>
#include <mutex>
#include <string_view>

#include "platform/AsciiFold.h"
#include "platform/Cp1252.h"

namespace vorndb {
namespace {

// GDAL's drivers are registered once per process; only the ones named below are ever asked to open.
void registerDrivers() {
    static std::once_flag once;
    std::call_once(once, [] { GDALAllRegister(); });
}

// For the time of one read on this thread: GDAL's messages (English) stay quiet, since the reader says
// in German what went wrong; a spreadsheet's first row is always its header and every cell comes as
// the text the sheet stores (a postcode 01067 stays "01067", not the number 1067).
class ReadScope {
public:
    ReadScope() {
        registerDrivers();
        CPLPushErrorHandler(CPLQuietErrorHandler);
        for (const char* option : kOptions) CPLSetThreadLocalConfigOption(option, valueOf(option));
    }
    ~ReadScope() {
        for (const char* option : kOptions) CPLSetThreadLocalConfigOption(option, nullptr);
        CPLPopErrorHandler();
    }
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

private:
    static constexpr const char* kOptions[] = {"OGR_XLSX_HEADERS", "OGR_ODS_HEADERS", "OGR_XLSX_FIELD_TYPES",
                                               "OGR_ODS_FIELD_TYPES"};
    static const char* valueOf(std::string_view option) {
        return option.ends_with("HEADERS") ? "FORCE" : "STRING";
    }
};

struct DatasetCloser {
    void operator()(void* dataset) const { GDALClose(dataset); }
};
using Dataset = std::unique_ptr<void, DatasetCloser>;
struct FeatureDestroyer {
    void operator()(OGRFeatureH feature) const { OGR_F_Destroy(feature); }
};
using Feature = std::unique_ptr<std::remove_pointer_t<OGRFeatureH>, FeatureDestroyer>;

Dataset openDataset(const std::string& utf8Path, OgrKind kind) {
    static const char* const kSpreadsheetDrivers[] = {"XLSX", "ODS", nullptr};
    static const char* const kMapDrivers[] = {"GeoJSON", "LIBKML", "KML", "GPX", nullptr};
    return Dataset(GDALOpenEx(utf8Path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY,
                              kind == OgrKind::Spreadsheet ? kSpreadsheetDrivers : kMapDrivers, nullptr,
                              nullptr));
}

std::string text(const char* utf8) {
    return pinforge::utf8ToCp1252Lossy(utf8 ? utf8 : "");
}

std::string unreadable(const std::string& shownPath) {
    return "Die Datei '" + shownPath + "' kann nicht gelesen werden.";
}

std::string formatDegrees(double value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

// The layer of a sheet name, exactly first, then A-Z case-insensitively; the first for an empty name.
OGRLayerH sheetLayer(GDALDatasetH dataset, const std::string& sheet) {
    const int count = GDALDatasetGetLayerCount(dataset);
    if (sheet.empty()) return count > 0 ? GDALDatasetGetLayer(dataset, 0) : nullptr;
    for (const bool exact : {true, false}) {
        for (int l = 0; l < count; ++l) {
            OGRLayerH layer = GDALDatasetGetLayer(dataset, l);
            const std::string name = text(OGR_L_GetName(layer));
            if (exact ? name == sheet : pinforge::equalsIgnoreAsciiCase(name, sheet)) return layer;
        }
    }
    return nullptr;
}

// One value of a feature: nullopt for a field the feature does not set.
std::optional<std::string> fieldValue(OGRFeatureH feature, int field) {
    if (!OGR_F_IsFieldSetAndNotNull(feature, field)) return std::nullopt;
    return text(OGR_F_GetFieldAsString(feature, field));
}

SourceTable readSheet(OGRLayerH layer) {
    SourceTable table;
    OGRFeatureDefnH definition = OGR_L_GetLayerDefn(layer);
    const int fieldCount = OGR_FD_GetFieldCount(definition);
    for (int f = 0; f < fieldCount; ++f)
        table.columns.push_back(text(OGR_Fld_GetNameRef(OGR_FD_GetFieldDefn(definition, f))));
    OGR_L_ResetReading(layer);
    while (Feature feature{OGR_L_GetNextFeature(layer)}) {
        std::vector<std::optional<std::string>> row(table.columns.size());
        for (int f = 0; f < fieldCount; ++f) row[static_cast<std::size_t>(f)] = fieldValue(feature.get(), f);
        table.rows.push_back(std::move(row));
    }
    return table;
}

// What a KML reader adds to every placemark about how a map service draws it: no place's data.
bool isKmlDrawingField(std::string_view name) {
    static constexpr std::string_view kDrawing[] = {"timestamp",  "begin",   "end",        "altitudeMode",
                                                    "tessellate", "extrude", "visibility", "drawOrder",
                                                    "icon",       "snippet"};
    for (const std::string_view drawing : kDrawing)
        if (name == drawing) return true;
    return false;
}

// The point features of every layer that holds places (a GPX file's waypoints only: its tracks and
// routes are paths). Columns are matched by name across layers.
SourceTable readPoints(GDALDatasetH dataset) {
    constexpr std::size_t kDropped = static_cast<std::size_t>(-1);
    SourceTable table;
    table.columns.push_back(kCoordinateColumn);
    std::vector<bool> used(1, true);
    const std::string_view driver = GDALGetDriverShortName(GDALGetDatasetDriver(dataset));
    const bool gpx = driver == "GPX";
    const bool kml = driver == "LIBKML" || driver == "KML";
    const int layerCount = GDALDatasetGetLayerCount(dataset);
    for (int l = 0; l < layerCount; ++l) {
        OGRLayerH layer = GDALDatasetGetLayer(dataset, l);
        if (gpx && std::string_view(OGR_L_GetName(layer)) != "waypoints") continue;
        OGRFeatureDefnH definition = OGR_L_GetLayerDefn(layer);
        const int fieldCount = OGR_FD_GetFieldCount(definition);
        std::vector<std::size_t> columnOfField;
        for (int f = 0; f < fieldCount; ++f) {
            const char* rawName = OGR_Fld_GetNameRef(OGR_FD_GetFieldDefn(definition, f));
            if (kml && isKmlDrawingField(rawName ? rawName : "")) {
                columnOfField.push_back(kDropped);
                continue;
            }
            const std::string name = text(rawName);
            std::size_t c = 1;
            while (c < table.columns.size() && table.columns[c] != name) ++c;
            if (c == table.columns.size()) {
                table.columns.push_back(name);
                used.push_back(false);
                for (auto& row : table.rows) row.emplace_back();
            }
            columnOfField.push_back(c);
        }
        OGR_L_ResetReading(layer);
        while (Feature feature{OGR_L_GetNextFeature(layer)}) {
            OGRGeometryH point = OGR_F_GetGeometryRef(feature.get());
            if (!point || wkbFlatten(OGR_G_GetGeometryType(point)) != wkbPoint || OGR_G_IsEmpty(point))
                continue;
            std::vector<std::optional<std::string>> row(table.columns.size());
            row[0] = formatDegrees(OGR_G_GetY(point, 0)) + "," + formatDegrees(OGR_G_GetX(point, 0));
            for (int f = 0; f < fieldCount; ++f) {
                if (columnOfField[static_cast<std::size_t>(f)] == kDropped) continue;
                std::optional<std::string> value = fieldValue(feature.get(), f);
                if (!value || value->empty()) continue;
                used[columnOfField[static_cast<std::size_t>(f)]] = true;
                row[columnOfField[static_cast<std::size_t>(f)]] = std::move(value);
            }
            table.rows.push_back(std::move(row));
        }
    }
    // Attributes no feature carries (a KML file's tessellate, a GPX file's magvar) only crowd the list.
    SourceTable kept;
    for (std::size_t c = 0; c < table.columns.size(); ++c)
        if (used[c]) kept.columns.push_back(table.columns[c]);
    for (auto& row : table.rows) {
        std::vector<std::optional<std::string>> keptRow;
        for (std::size_t c = 0; c < row.size(); ++c)
            if (used[c]) keptRow.push_back(std::move(row[c]));
        kept.rows.push_back(std::move(keptRow));
    }
    return kept;
}

}  // namespace

OgrKind ogrKindOf(const std::string& utf8Path) {
    const std::size_t dot = utf8Path.rfind('.');
    if (dot == std::string::npos || utf8Path.find('/', dot) != std::string::npos) return OgrKind::None;
    const std::string extension = pinforge::foldedAscii(std::string_view(utf8Path).substr(dot + 1));
    if (extension == "xlsx" || extension == "ods") return OgrKind::Spreadsheet;
    if (extension == "geojson" || extension == "json" || extension == "kml" || extension == "kmz" ||
        extension == "gpx")
        return OgrKind::MapFile;
    return OgrKind::None;
}

std::optional<std::vector<std::string>> listSheets(const std::string& utf8Path, const std::string& shownPath,
                                                   std::string& error) {
    const ReadScope scope;
    const Dataset dataset = openDataset(utf8Path, OgrKind::Spreadsheet);
    if (!dataset) {
        error = unreadable(shownPath);
        return std::nullopt;
    }
    std::vector<std::string> names;
    const int count = GDALDatasetGetLayerCount(dataset.get());
    names.reserve(count > 0 ? static_cast<std::size_t>(count) : 0);
    for (int l = 0; l < count; ++l)
        names.push_back(text(OGR_L_GetName(GDALDatasetGetLayer(dataset.get(), l))));
    return names;
}

SourceResult readOgrSource(const std::string& utf8Path, const std::string& shownPath,
                           const std::string& sheet) {
    const ReadScope scope;
    SourceResult result;
    const OgrKind kind = ogrKindOf(utf8Path);
    const Dataset dataset = openDataset(utf8Path, kind);
    if (!dataset) {
        result.error = unreadable(shownPath);
        return result;
    }
    if (kind == OgrKind::MapFile) {
        result.table = readPoints(dataset.get());
        return result;
    }
    OGRLayerH layer = sheetLayer(dataset.get(), sheet);
    if (!layer) {
        result.error = sheet.empty() ? "Die Datei '" + shownPath + "' enth\xE4lt kein Tabellenblatt."
                                     : "Das Tabellenblatt '" + sheet + "' gibt es in der Datei nicht.";
        return result;
    }
    result.table = readSheet(layer);
    if (result.table->columns.empty()) {
        result.table.reset();
        result.error = "Die Datei '" + shownPath + "' enth\xE4lt keine Kopfzeile mit Spaltennamen.";
    }
    return result;
}

}  // namespace vorndb
