#include "generator/FileErrorText.h"

#include "platform/Paths.h"
#include "platform/SystemErrorText.h"

namespace pinforge {

std::string fileErrorText(std::string_view path, int errorNumber, FileAccess access) {
    std::string text = "Die Datei '";
    text += pathToText(path);
    text += access == FileAccess::Read ? "' konnte nicht gelesen werden: "
                                       : "' konnte nicht geschrieben werden: ";
    text += systemErrorText(errorNumber);
    text += '.';
    return text;
}

}  // namespace pinforge
