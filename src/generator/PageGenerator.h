#pragma once
// One page generation, what "&Erzeugen" does: the configuration is saved (store and settings file) before
// anything is built, the IFrame page is copied and filled, the page is assembled from the templates and
// written to the output folder (the settings folder) as "out.html", and delivery follows (clipboard, FTP,
// browser, refresh).

#include <string>

#include "generator/Delivery.h"
#include "generator/FtpClient.h"
#include "platform/Desktop.h"
#include "settings/ConfigurationSession.h"

namespace pinforge {

inline constexpr std::string_view kPageFileName = "out.html";
inline constexpr std::string_view kIframePageFileName = "out2.html";

struct GenerationContext {
    ConfigurationSession& session;  // the current configuration, its controls and the store
    Desktop& desktop;
    FtpClient& ftp;
    RefreshFields refreshFields;  // shows the normalised fields again; empty without a window
    // The program's template folder (Locations::templateFolder()).
    std::string templateFolder;
    // Where "out.html" and "out2.html" go: the settings folder (Locations::settingsFolder).
    std::string outputFolder;
    // Leaves FTP "USE" off for this one run; the stored setting stays as it is.
    bool noUpload = false;
    // For a run that ends with this generation (the command line): once the settings are saved, the
    // store lets go of its entries, so that the page is made in the memory they took.
    bool unloadStoreAfterSave = false;
};

struct [[nodiscard]] GenerationResult {
    // false: a message ended the generation (an unreadable template, a page file that could not be
    // written, or delivery)
    bool completed = false;
    bool settingsSaved = false;  // the settings file was written; a failure was shown to the user
    std::string pageFile;        // the page file, once it was written
};

GenerationResult generatePage(GenerationContext& context);

}  // namespace pinforge
