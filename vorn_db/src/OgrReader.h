#pragma once
// Spreadsheets (XLSX, ODS) and map files (GeoJSON, KML/KMZ, GPX), read through GDAL's vector layer
// (OGR), the library geodata tools build on.
//
// A spreadsheet is read like a table of a database: one sheet (the first, or the one named), its first
// row the column names, every cell as the text the sheet stores. A map file delivers its point features:
// the column "Koordinate" holds "latitude,longitude", the other columns are the feature's attributes
// (GeoJSON properties, a placemark's name and description, a waypoint's name and desc); attributes that
// no feature carries are left out. Features that are no point (lines, areas) are no places and are not
// delivered. KML delivers the placemarks of every folder, GPX its waypoints.
// Values and names come out as Windows-1252.

#include <optional>
#include <string>
#include <vector>

#include "SourceTable.h"

namespace vorndb {

enum class OgrKind { None, Spreadsheet, MapFile };

// The column that carries a map feature's coordinate.
inline constexpr const char* kCoordinateColumn = "Koordinate";

// What the file name's extension says (letters A-Z in any case): .xlsx and .ods are spreadsheets;
// .geojson, .json, .kml, .kmz and .gpx are map files.
OgrKind ogrKindOf(const std::string& utf8Path);

// The sheets of a spreadsheet in file order (Windows-1252), or nullopt with error set.
std::optional<std::vector<std::string>> listSheets(const std::string& utf8Path, const std::string& shownPath,
                                                   std::string& error);

// The rows of the file. sheet (Windows-1252) chooses a sheet of a spreadsheet (exactly first, then A-Z
// case-insensitively); empty: the first. shownPath names the file in messages.
// Requires: ogrKindOf(utf8Path) != OgrKind::None.
SourceResult readOgrSource(const std::string& utf8Path, const std::string& shownPath,
                           const std::string& sheet);

}  // namespace vorndb
