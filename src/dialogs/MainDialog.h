#pragma once
// The program's main window: shows the current configuration's page settings for editing, selects the
// current configuration ("Auswahl:") and starts every action (marker editor, configuration manager, page
// generation, help, about box). It is the window side of ConfigurationControls; the configuration itself,
// its loading and saving and the list of names live in the core (ConfigurationSession, ConfigurationList).
//
// Construction loads the configuration selected last and fills the list, so the store holds a complete copy
// of the current configuration from the first moment. Closing (Beenden, Escape, the close box) saves the
// current configuration into the store; writing the settings file is left to the program's end.

#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/Application.h"
#include "generator/CurlFtpClient.h"
#include "settings/ConfigurationControls.h"
#include "settings/ConfigurationSession.h"

class QPlainTextEdit;

namespace Ui {
class MainDialog;
}

namespace pinforge {

class MainDialog : public QDialog, public ConfigurationControls {
    Q_OBJECT
public:
    // Requires: app outlives the dialog. Uploads use the FTP options.
    explicit MainDialog(Application& app, CurlFtpClient::Options ftpOptions = {}, QWidget* parent = nullptr);
    ~MainDialog() override;

    ConfigurationSession& session() { return m_session; }

    // Fills "Auswahl:" from the stored list (making it when there is none), selects the entry of
    // "DEFAULT_CONFIG" and switches to it (save-then-load). Also run after the configuration manager.
    void fillConfigurationList();

    void showPageSettings(const MapConfiguration& config) override;
    void showIframeTemplate(std::string_view path) override;
    void showLanguage(std::string_view code) override;
    void showRadioButtons(int mapType, int scaleCtrlType) override;
    bool takePageSettings(MapConfiguration& config) override;
    std::optional<int> checkedMapType() const override;
    std::optional<int> checkedScaleCtrlType() const override;
    std::optional<std::string> selectedLanguageCode() const override;

public slots:
    void done(int result) override;

private:
    // A multi-line field: the text as stored (CR LF line breaks) and as shown, so an untouched field gives
    // back exactly the bytes it was given.
    struct MultiLineField {
        QPlainTextEdit* edit;
        std::string shownBytes;
        QString shownText;
        void show(std::string_view bytes);
        std::string take() const;
    };

    void configurationSelectionChanged();
    void generate();
    void manageConfigurations();
    void editMarkers();
    void chooseIframeTemplate();
    void showAbout();
    void showMarkerCount();

    std::unique_ptr<Ui::MainDialog> m_ui;
    Application& m_app;
    CurlFtpClient::Options m_ftpOptions;
    ConfigurationSession m_session;
    std::vector<std::string> m_names;  // the entries of "Auswahl:", as stored
    MultiLineField m_searchInfo;
    MultiLineField m_header;
    bool m_closed = false;
};

}  // namespace pinforge
