#pragma once
// The German message for a file that could not be read or written, naming the file and the cause.

#include <string>
#include <string_view>

namespace pinforge {

enum class FileAccess { Read, Write };

// For example "Die Datei '/x/template/main.txt' konnte nicht gelesen werden: Zugriff verweigert."
std::string fileErrorText(std::string_view path, int errorNumber, FileAccess access = FileAccess::Read);

}  // namespace pinforge
