#include "generator/PageGenerator.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "generator/PageAssembly.h"
#include "generator/TemplateFolder.h"
#include "generator/TextEdits.h"
#include "generator/WholeFile.h"
#include "platform/Cp1252Literal.h"
#include "platform/Paths.h"
#include "platform/TextTrim.h"

namespace pinforge {
namespace {

constexpr std::string_view kIframeSource = "$IFRAME_SOURCE";

bool isFile(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(std::filesystem::path(path), error);
}

// The outcome of the IFrame steps: false when the template exists but could not be read.
bool makeIframePage(MapConfiguration& config, const std::string& iframePageFile, Desktop& desktop,
                    std::string& error) {
    const std::string templatePath = textToPath(config.IFRAME_TEMPLATE);
    const bool exists = isFile(templatePath);
    if (config.CREATE_IFRAME && !exists)
        desktop.showMessage("Das IFrame-Template '" + config.IFRAME_TEMPLATE + "' wurde nicht gefunden.",
                            MessageIcon::Exclamation);

    // The plain copy is made whether or not the IFrame is asked for; a failed copy changes nothing.
    if (exists) {
        std::error_code ignored;
        std::filesystem::copy_file(templatePath, iframePageFile,
                                   std::filesystem::copy_options::overwrite_existing, ignored);
    }
    if (!config.CREATE_IFRAME || !exists) return true;

    std::string text;
    const WholeFileResult read = readWholeFile(templatePath, text);
    if (read.status == WholeFileStatus::Unreadable) {
        error = read.error;
        return false;
    }
    if (text.find(kIframeSource) == std::string::npos) {
        desktop.showMessage("Die Variable '$IFRAME_SOURCE' wurde nicht im IFrame-Template '" +
                                config.IFRAME_TEMPLATE + "' gefunden.",
                            MessageIcon::Exclamation);
        return true;
    }
    config.FILENAME = std::string(trimmed(config.FILENAME));
    // The name goes into the template's markup as it stands (usually inside src="..."), so a character that
    // could end the attribute or the tag is refused rather than written into the page.
    if (config.FILENAME.find_first_of("\"'<>") != std::string::npos ||
        containsControlCharacter(config.FILENAME)) {
        error =
            "Der Dateiname der Map darf für die IFrame-Seite keine Anführungszeichen, keine spitzen Klammern "
            "(< >) "
            "und keine Steuerzeichen enthalten."_cp1252;
        return false;
    }
    replaceAll(text, kIframeSource, config.FILENAME);
    // A failed write is reported: an upload would otherwise send the IFrame page of an earlier run.
    const WriteFileResult written = writeWholeFile(iframePageFile, text);
    if (!written.ok) desktop.showMessage(written.error, MessageIcon::Exclamation);
    return true;
}

}  // namespace

GenerationResult generatePage(GenerationContext& context) {
    GenerationResult result;
    ConfigurationSession& session = context.session;
    Desktop& desktop = context.desktop;

    // The configuration is saved before anything is built, so a failing template loses no edit.
    (void)session.saveCurrent();
    const SaveResult saved = session.store().save();
    result.settingsSaved = saved.ok;
    if (!saved.ok)
        desktop.showMessage("Die Einstellungen konnten nicht gespeichert werden.\n" + saved.error,
                            MessageIcon::Error);
    else if (context.unloadStoreAfterSave)
        session.store().unload();

    const auto busy = desktop.busy();
    MapConfiguration& config = session.current().map;
    // After the save, so the store keeps the user's choice; put back on every way out.
    struct UploadSwitch {
        MapConfiguration& config;
        std::int32_t stored;
        ~UploadSwitch() { config.USE = stored; }
    } uploadSwitch{config, config.USE};
    if (context.noUpload) config.USE = 0;
    const std::string outputFolder = withTrailingBackslash(context.outputFolder);
    const DeliveryFiles files{outputFolder + std::string(kPageFileName),
                              outputFolder + std::string(kIframePageFileName)};

    std::string error;
    if (!makeIframePage(config, files.iframePageFile, desktop, error)) {
        desktop.showMessage(error, MessageIcon::Error);
        return result;
    }

    TemplateFolder templates(withTrailingBackslash(context.templateFolder));
    const AssembledPage page =
        assemblePage(templates, config, session.current().markerOptions, session.current().markers.records());
    if (!page.ok) {
        desktop.showMessage(page.error, MessageIcon::Error);
        return result;
    }

    // A page that could not be written ends the generation: delivery would hand on an earlier page.
    const WriteFileResult written = writeWholeFile(files.pageFile, page.page.pieces());
    if (!written.ok) {
        desktop.showMessage(written.error, MessageIcon::Error);
        return result;
    }
    result.pageFile = files.pageFile;
    const DeliveryOutcome delivered =
        deliverPage(config, config.USE_CLIPBOARD != 0 ? page.text() : std::string(), files,
                    DeliveryContext{desktop, context.ftp, context.refreshFields});
    result.completed = delivered == DeliveryOutcome::Completed;
    return result;
}

}  // namespace pinforge
