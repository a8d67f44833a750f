#pragma once
// Delivery of a generated page, the second half of a page generation: clipboard, the normalised FTP fields,
// the upload of the page and the IFrame page, the browser and the refresh of the window's fields. The steps
// run in this order in deliverPage; each one is also callable on its own.

#include <functional>
#include <string>
#include <string_view>

#include "generator/FtpClient.h"
#include "platform/Desktop.h"
#include "settings/MapConfiguration.h"

namespace pinforge {

struct DeliveryFiles {
    std::string pageFile;        // the settings folder + "out.html"
    std::string iframePageFile;  // the settings folder + "out2.html"
};

// Shows the configuration's (normalised) fields in the main window again; empty where there is no window.
using RefreshFields = std::function<void(const MapConfiguration&)>;

struct DeliveryContext {
    Desktop& desktop;
    FtpClient& ftp;
    RefreshFields refreshFields;
};

enum class DeliveryOutcome {
    Completed,  // every step ran (a message about the IFrame page name may have been shown)
    Ended,      // a message ended the generation: no browser, no refresh
};

// Puts the page text on the clipboard; a busy or missing clipboard is ignored.
void copyPageToClipboard(Desktop& desktop, std::string_view text);

// Trims FILENAME, SERVER, USER and PWD and reduces SERVER to the bare host (no "/" at the ends, no
// "http://").
void normaliseFtpFields(MapConfiguration& config);

// DIR as the remote folder: "\" becomes "/", then "/" or "/" + folder + "/".
std::string normaliseRemoteFolder(std::string_view dir);

// The address the uploaded page has on the web: server, remote folder and file name joined, without a
// scheme (a transport prefix such as "ftps://" of SERVER is left out).
std::string publishAddress(std::string_view server, std::string_view remoteFolder, std::string_view fileName);

struct UploadResult {
    bool ok = false;
    std::string publishAddress;  // SERVER + remote folder + FILENAME; empty when no upload was attempted
};

// The two checks and the upload, when USE is on; shows its own messages. Requires normaliseFtpFields first.
// Replaces DIR by the remote folder. ok is false when a message ended the generation.
[[nodiscard]] UploadResult uploadPage(MapConfiguration& config, const DeliveryFiles& files, Desktop& desktop,
                                      FtpClient& ftp);

// Opens WWW_URL (and the IFrame page's address) when USE and OPEN_WEBSITE are on.
void openPublishedPage(const MapConfiguration& config, Desktop& desktop);

// Everything after the page file has been written: clipboard, normalising, checks, upload, browser address,
// browser, refresh. pageText is the text just written to files.pageFile.
[[nodiscard]] DeliveryOutcome deliverPage(MapConfiguration& config, std::string_view pageText,
                                          const DeliveryFiles& files, const DeliveryContext& context);

}  // namespace pinforge
