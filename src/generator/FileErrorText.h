#pragma once
// The German message for a file that could not be opened or read, naming the file and the cause.

#include <string>
#include <string_view>

namespace pinforge {

// For example "Die Datei '/x/template/main.txt' konnte nicht gelesen werden: Zugriff verweigert."
std::string fileErrorText(std::string_view path, int errorNumber);

}  // namespace pinforge
