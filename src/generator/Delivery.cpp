#include "generator/Delivery.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "generator/FtpServerAddress.h"
#include "generator/TextEdits.h"
#include "platform/AsciiFold.h"
#include "platform/Cp1252Literal.h"
#include "platform/Paths.h"
#include "platform/TextTrim.h"

namespace pinforge {
namespace {

constexpr std::string_view kNoServer = "Sie müssen einen FTP-Server angeben."_cp1252;
constexpr std::string_view kNoFileName = "Sie müssen einen Zieldateinamen angeben."_cp1252;
constexpr std::string_view kTransferFailed = "Fehler bei der Übertragung."_cp1252;
constexpr std::string_view kTransferCancelled = "Die Übertragung wurde abgebrochen."_cp1252;
constexpr std::string_view kSameName =
    "Die Frame-Template-Datei und die Datei mit der Map haben den gleichen Dateinamen!";
constexpr std::string_view kControlInUser =
    "\nDer Benutzername enthält ein Steuerzeichen (etwa einen Zeilenumbruch)."_cp1252;
constexpr std::string_view kControlInPassword =
    "\nDas Kennwort enthält ein Steuerzeichen (etwa einen Zeilenumbruch)."_cp1252;
constexpr std::string_view kConnectFailed = "Die Verbindung zum FTP-Server ist fehlgeschlagen:\n";

std::string withoutAll(std::string_view text, std::string_view piece) {
    std::string result;
    result.reserve(text.size());
    size_t from = 0;
    for (size_t at = text.find(piece); at != std::string_view::npos; at = text.find(piece, from)) {
        result.append(text.substr(from, at - from));
        from = at + piece.size();
    }
    result.append(text.substr(from));
    return result;
}

// The IFrame steps only run for a template that is there at delivery time, as in the page generation.
bool iframeTemplateExists(const MapConfiguration& config) {
    if (config.IFRAME_TEMPLATE.empty()) return false;
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(textToPath(config.IFRAME_TEMPLATE)), error);
}

bool iframeRequested(const MapConfiguration& config) {
    return config.CREATE_IFRAME != 0 && iframeTemplateExists(config);
}

// A failed transfer closes the connection before the message, so the server is not held while it shows.
UploadResult failTransfer(std::unique_ptr<FtpConnection>& connection, Desktop& desktop) {
    const bool cancelled = connection->cancelled();
    connection.reset();
    if (cancelled)
        desktop.showMessage(kTransferCancelled, MessageIcon::Information);
    else
        desktop.showMessage(kTransferFailed, MessageIcon::Error);
    return {};
}

}  // namespace

void copyPageToClipboard(Desktop& desktop, std::string_view text) {
    (void)desktop.setClipboardText(text);
}

void normaliseFtpFields(MapConfiguration& config) {
    config.FILENAME = std::string(trimmed(config.FILENAME));
    config.SERVER = withoutAll(trimmed(trimmed(config.SERVER), "/"), "http://");
    config.USER = std::string(trimmed(config.USER));
    config.PWD = std::string(trimmed(config.PWD));
}

std::string normaliseRemoteFolder(std::string_view dir) {
    std::string folder(dir);
    for (char& c : folder)
        if (c == '\\') c = '/';
    folder = std::string(trimmed(folder, "/"));
    return folder.empty() ? std::string("/") : "/" + folder + "/";
}

std::string publishAddress(std::string_view server, std::string_view remoteFolder,
                           std::string_view fileName) {
    std::string address = splitFtpServer(server).host;
    address += remoteFolder;
    address += fileName;
    return address;
}

UploadResult uploadPage(MapConfiguration& config, const DeliveryFiles& files, Desktop& desktop,
                        FtpClient& ftp) {
    if (config.USE == 0) return {true, std::string()};
    if (config.SERVER.empty()) {
        desktop.showMessage(kNoServer, MessageIcon::Exclamation);
        return {};
    }
    if (config.FILENAME.empty()) {
        desktop.showMessage(kNoFileName, MessageIcon::Exclamation);
        return {};
    }

    // A line break in the login would end the command it is sent in and start one of its own on the server.
    const bool badUser = containsControlCharacter(config.USER);
    if (badUser || containsControlCharacter(config.PWD)) {
        std::string message(kTransferFailed);
        message += badUser ? kControlInUser : kControlInPassword;
        desktop.showMessage(message, MessageIcon::Error);
        return {};
    }

    FtpLogin login{config.SERVER, config.USER, config.PWD, config.USE_DIRECT_INTERNETACCESS != 0};
    FtpConnectResult connected = ftp.connect(login);
    if (!connected.connection) {
        if (connected.cancelled)
            desktop.showMessage(kTransferCancelled, MessageIcon::Information);
        else if (!connected.error.empty())
            desktop.showMessage(std::string(kConnectFailed) + connected.error, MessageIcon::Error);
        return {};
    }
    std::unique_ptr<FtpConnection> connection = std::move(connected.connection);

    const std::string folder = normaliseRemoteFolder(config.DIR);
    config.DIR = folder;
    (void)connection->setCurrentDirectory("/");
    // Only the last level can be created this way; a deeper missing folder makes the upload fail below.
    if (!connection->listingFindsEntries(folder)) (void)connection->createDirectory(folder);
    if (!connection->putFile(files.pageFile, folder + config.FILENAME))
        return failTransfer(connection, desktop);

    if (iframeRequested(config)) {
        const std::string iframeName = fileNamePart(config.IFRAME_TEMPLATE);
        (void)connection->setCurrentDirectory("/");
        if (equalsIgnoreAsciiCase(iframeName, config.FILENAME)) {
            // The IFrame page would overwrite the map page it embeds; delivery goes on without it.
            desktop.showMessage(kSameName, MessageIcon::Information);
        } else if (!connection->putFile(files.iframePageFile, folder + iframeName)) {
            return failTransfer(connection, desktop);
        }
    }
    connection.reset();
    return {true, publishAddress(config.SERVER, folder, config.FILENAME)};
}

void openPublishedPage(const MapConfiguration& config, Desktop& desktop) {
    if (config.USE == 0 || config.OPEN_WEBSITE == 0) return;
    (void)desktop.openUrl(config.WWW_URL);
    if (!iframeRequested(config)) return;
    const size_t slash = config.WWW_URL.rfind('/');
    const std::string base =
        slash == std::string::npos ? config.WWW_URL : config.WWW_URL.substr(0, slash + 1);
    (void)desktop.openUrl(base + fileNamePart(config.IFRAME_TEMPLATE));
}

DeliveryOutcome deliverPage(MapConfiguration& config, std::string_view pageText, const DeliveryFiles& files,
                            const DeliveryContext& context) {
    if (config.USE_CLIPBOARD != 0) copyPageToClipboard(context.desktop, pageText);
    normaliseFtpFields(config);
    const UploadResult upload = uploadPage(config, files, context.desktop, context.ftp);
    if (!upload.ok) return DeliveryOutcome::Ended;
    if (config.WWW_URL.empty()) config.WWW_URL = upload.publishAddress;
    openPublishedPage(config, context.desktop);
    if (context.refreshFields) context.refreshFields(config);
    return DeliveryOutcome::Completed;
}

}  // namespace pinforge
