#include "places/RecordDbBridge.h"

#include <dlfcn.h>

#include "platform/Paths.h"

namespace pinforge {
namespace {

template <typename Function>
bool lookUp(void* library, const char* name, Function& target) {
    target = reinterpret_cast<Function>(::dlsym(library, name));
    return target != nullptr;
}

}  // namespace

RecordDbBridge::~RecordDbBridge() {
    if (m_library) ::dlclose(m_library);
}

bool RecordDbBridge::bindInFolder(const std::string& libraryFolder) {
    return bind(libraryFolder + std::string(kLibraryFileName));
}

bool RecordDbBridge::bind(const std::string& libraryPath) {
    if (ready()) return true;
    // A name without a folder would make dlopen search the library path: only a path is loaded.
    if (libraryPath.find(kPathSeparator) == std::string::npos) return false;
    void* library = ::dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) return false;

    Exports found;
    const bool complete = lookUp(library, "VORNDB_OpenDB", found.openDb) &&
                          lookUp(library, "VORNDB_AddField", found.addField) &&
                          lookUp(library, "VORNDB_Import", found.importRecords) &&
                          lookUp(library, "VORNDB_GetData", found.getData) &&
                          lookUp(library, "VORNDB_GetCategoryDeleteChildList", found.deleteRecordList) &&
                          lookUp(library, "VORNDB_SetSource", found.setSource) &&
                          lookUp(library, "VORNDB_GetLastError", found.lastError) &&
                          lookUp(library, "VORNDB_CloseDB", found.closeDb);
    if (!complete) {
        ::dlclose(library);
        return false;
    }
    m_library = library;
    m_exports = found;
    return true;
}

}  // namespace pinforge
