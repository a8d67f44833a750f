#include "platform/Paths.h"

#include "platform/Cp1252.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace pinforge {

std::string runningProgramFolder() {
    std::string buffer(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length <= 0 || static_cast<size_t>(length) >= buffer.size()) return std::string();
    buffer.resize(static_cast<size_t>(length));
    const size_t slash = buffer.rfind('/');
    return slash == std::string::npos ? std::string() : buffer.substr(0, slash + 1);
}

namespace {

bool isFolder(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

ProgramLayout runningProgramLayout() {
    const std::string folder = runningProgramFolder();
    if (folder.empty() || isFolder(folder + "template")) return {folder, folder};
    const std::string installedData = folder + PINFORGE_BIN_TO_DATADIR;
    if (!isFolder(installedData + "template")) return {folder, folder};
    return {installedData, folder + PINFORGE_BIN_TO_LIBDIR};
}

std::string withTrailingBackslash(std::string_view path) {
    if (path.empty()) return std::string();
    // Every trailing separator goes and exactly one is put back, so "a//" ends like "a/".
    std::string result(path.substr(0, path.find_last_not_of(kPathSeparator) + 1));
    result += kPathSeparator;
    return result;
}

std::string fileNamePart(std::string_view path) {
    const size_t cut = path.find_last_of("/\\");
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

std::string pathToText(std::string_view path) {
    return utf8ToCp1252Lossy(path);
}

std::string textToPath(std::string_view text) {
    return cp1252ToUtf8(text);
}

}  // namespace pinforge
