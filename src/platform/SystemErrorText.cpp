#include "platform/SystemErrorText.h"

#include <cerrno>
#include <string_view>

#include "platform/Cp1252Literal.h"

namespace pinforge {
namespace {

std::string_view knownCause(int errorNumber) {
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
        case EDQUOT:
            return "Kein Speicherplatz mehr auf dem Datenträger"_cp1252;
        case EROFS:
            return "Der Datenträger ist schreibgeschützt"_cp1252;
        case ENOENT:
        case ENOTDIR:
            return "Der Ordner ist nicht vorhanden";
        case EEXIST:
            return "Die Datei ist bereits vorhanden";
        case EBUSY:
        case ETXTBSY:
            return "Die Datei wird von einem anderen Prozess verwendet";
        case EFBIG:
            return "Die Datei ist zu groß"_cp1252;
        default:
            return {};
    }
}

}  // namespace

std::string systemErrorText(int errorNumber) {
    const std::string_view cause = knownCause(errorNumber);
    if (!cause.empty()) return std::string(cause);
    return "Fehler " + std::to_string(errorNumber);
}

}  // namespace pinforge
