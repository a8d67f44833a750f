#pragma once
// The run-time binding of the record database library vorn_db (vorn_db/include/vorn_db.h). The library
// is loaded by its full path in the program folder, never by a bare name, so no copy on a search path
// is picked up. The bridge is ready only when every export it uses was found; a missing or incomplete
// library leaves it unbound, silently. Once bound it stays bound until the bridge is destroyed (at
// program end), which frees the library.

#include <string>
#include <string_view>

#include "vorn_db.h"

namespace pinforge {

class RecordDbBridge {
public:
    // The library's file name in the program folder.
    static constexpr std::string_view kLibraryFileName = "vorn_db.so";

    struct Exports {
        decltype(&VORNDB_OpenDB) openDb = nullptr;
        decltype(&VORNDB_AddField) addField = nullptr;
        decltype(&VORNDB_Import) importRecords = nullptr;
        decltype(&VORNDB_GetData) getData = nullptr;
        decltype(&VORNDB_GetCategoryDeleteChildList) deleteRecordList = nullptr;
        decltype(&VORNDB_SetSource) setSource = nullptr;
        decltype(&VORNDB_GetLastError) lastError = nullptr;
        decltype(&VORNDB_CloseDB) closeDb = nullptr;
    };

    RecordDbBridge() = default;
    ~RecordDbBridge();
    RecordDbBridge(const RecordDbBridge&) = delete;
    RecordDbBridge& operator=(const RecordDbBridge&) = delete;

    // Binds libraryFolder + kLibraryFileName unless bound already (the marker editor calls it each time it
    // is created, until it once succeeds). The folder (Locations::libraryFolder) ends with the separator.
    // Returns ready().
    bool bindInFolder(const std::string& libraryFolder);
    // The same for a library at a path (file-system bytes, as Paths gives them); a bare file name is refused,
    // since dlopen would search for it. A bridge that is ready stays as it is.
    bool bind(const std::string& libraryPath);

    bool ready() const { return m_library != nullptr; }
    // Requires: ready().
    const Exports& exports() const { return m_exports; }

private:
    void* m_library = nullptr;  // dlopen handle; null unless every export was found
    Exports m_exports;
};

}  // namespace pinforge
