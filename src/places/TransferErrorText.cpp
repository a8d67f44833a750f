#include "places/TransferErrorText.h"

#include "platform/Cp1252Literal.h"

namespace pinforge {

std::string_view transferErrorText(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
            return "Der Servername ist unbekannt";
        case CURLE_COULDNT_RESOLVE_PROXY:
            return "Der Name des Proxys ist unbekannt";
        case CURLE_COULDNT_CONNECT:
            return "Der Server ist nicht erreichbar";
        case CURLE_OPERATION_TIMEDOUT:
            return "Der Server antwortet nicht (Zeitüberschreitung)"_cp1252;
        case CURLE_LOGIN_DENIED:
        case CURLE_AUTH_ERROR:
            return "Der Server hat Benutzername oder Kennwort abgelehnt";
        case CURLE_PEER_FAILED_VERIFICATION:
            return "Der Server ist nicht als vertrauenswürdig bekannt (Zertifikat oder Host-Schlüssel)"_cp1252;
        case CURLE_SSL_CONNECT_ERROR:
            return "Die verschlüsselte Verbindung kam nicht zustande"_cp1252;
        case CURLE_USE_SSL_FAILED:
            return "Der Server bietet keine verschlüsselte Verbindung an"_cp1252;
        case CURLE_SSH:
            return "Die SSH-Verbindung ist fehlgeschlagen";
        case CURLE_WEIRD_SERVER_REPLY:
            return "Der Server hat unerwartet geantwortet";
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
            return "Die Verbindung wurde unterbrochen";
        case CURLE_REMOTE_ACCESS_DENIED:
            return "Der Server verweigert den Zugriff";
        case CURLE_ABORTED_BY_CALLBACK:
            return "Abgebrochen";
        default:
            return {};
    }
}

}  // namespace pinforge
