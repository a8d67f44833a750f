#include "generator/FileErrorText.h"

#include "platform/Paths.h"

#include <cerrno>

#include "platform/Cp1252Literal.h"

namespace pinforge {
namespace {

// Our own texts: strerror follows the process locale and would not be German in the core.
std::string_view causeText(int errorNumber) {
    switch (errorNumber) {
        case EACCES:
        case EPERM:
            return "Zugriff verweigert";
        case EISDIR:
            return "Es handelt sich um einen Ordner";
        case EIO:
            return "Ein-/Ausgabefehler";
        case EMFILE:
        case ENFILE:
            return "Zu viele geöffnete Dateien"_cp1252;
        case ENAMETOOLONG:
            return "Der Pfad ist zu lang";
        case ELOOP:
            return "Zu viele symbolische Verknüpfungen"_cp1252;
        case ENOMEM:
            return "Nicht genügend Arbeitsspeicher"_cp1252;
        case ENOSPC:
            return "Kein Speicherplatz mehr auf dem Datenträger"_cp1252;
        case EROFS:
            return "Der Datenträger ist schreibgeschützt"_cp1252;
        case ENOENT:
        case ENOTDIR:
            return "Der Ordner ist nicht vorhanden";
        case EBUSY:
        case ETXTBSY:
            return "Die Datei wird von einem anderen Prozess verwendet";
        default:
            return {};
    }
}

}  // namespace

std::string fileErrorText(std::string_view path, int errorNumber, FileAccess access) {
    std::string text = "Die Datei '";
    text += pathToText(path);
    text += access == FileAccess::Read ? "' konnte nicht gelesen werden: "
                                       : "' konnte nicht geschrieben werden: ";
    const std::string_view cause = causeText(errorNumber);
    if (cause.empty()) {
        text += "Fehler ";
        text += std::to_string(errorNumber);
    } else {
        text += cause;
    }
    text += '.';
    return text;
}

}  // namespace pinforge
