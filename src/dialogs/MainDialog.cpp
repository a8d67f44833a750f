#include "dialogs/MainDialog.h"

#include <QButtonGroup>
#include <QFile>
#include <QFileDialog>
#include <QScreen>
#include <QSignalBlocker>
#include <QTextDocument>
#include <algorithm>
#include <array>
#include <limits>

#include "dialogs/AboutDialog.h"
#include "dialogs/ConfigManagerDialog.h"
#include "dialogs/MarkerDialog.h"
#include "dialogs/QtDesktop.h"
#include "dialogs/UploadProgress.h"
#include "dialogs/WebAddresses.h"
#include "generator/CurlFtpClient.h"
#include "generator/PageGenerator.h"
#include "markers/GermanOrder.h"
#include "platform/Version.h"
#include "settings/ConfigurationList.h"
#include "settings/MapSizeField.h"
#include "settings/PageLists.h"
#include "settings/StoredTextLimit.h"
#include "ui_MainDialog.h"

namespace pinforge {
namespace {

constexpr int kMainWindowHelp = 1490;

// A control of the form and the configuration field it shows.
template <typename Control, typename Field>
struct Binding {
    Control* Ui::MainDialog::*control;
    Field MapConfiguration::*field;
};
using CheckBinding = Binding<QCheckBox, std::int32_t>;
using TextBinding = Binding<QLineEdit, std::string>;

// The exchanged check boxes, in the order of the exchange.
constexpr std::array<CheckBinding, 20> kChecks = {{
    {&Ui::MainDialog::mapTypeCtrlCheck, &MapConfiguration::SHOW_MAPTYPE_CTRL},
    {&Ui::MainDialog::mapCtrlCheck, &MapConfiguration::SHOW_MAP_CTRL},
    {&Ui::MainDialog::scaleCtrlCheck, &MapConfiguration::SHOW_SCALE_CTRL},
    {&Ui::MainDialog::overviewCheck, &MapConfiguration::SHOW_OVERVIEWMAP_CTRL},
    {&Ui::MainDialog::ftpCheck, &MapConfiguration::USE},
    {&Ui::MainDialog::trafficCheck, &MapConfiguration::SHOW_TRAFFIC_OVERLAY},
    {&Ui::MainDialog::waypointsCheck, &MapConfiguration::SHOW_WAYPOINTS},
    {&Ui::MainDialog::routePanelCheck, &MapConfiguration::SHOW_ROUTINGPANEL},
    {&Ui::MainDialog::borderCheck, &MapConfiguration::USE_BORDER},
    {&Ui::MainDialog::clipboardCheck, &MapConfiguration::USE_CLIPBOARD},
    {&Ui::MainDialog::openWebsiteCheck, &MapConfiguration::OPEN_WEBSITE},
    {&Ui::MainDialog::localSearchCheck, &MapConfiguration::USE_LOCALSEARCH},
    {&Ui::MainDialog::searchLatLngCheck, &MapConfiguration::LOCALSEARCH_SHOW_LATLNG},
    {&Ui::MainDialog::clickLatLngCheck, &MapConfiguration::LOCALSEARCH_SHOW_LATLNG_ONCLICK},
    {&Ui::MainDialog::legendCheck, &MapConfiguration::USE_LEGEND},
    {&Ui::MainDialog::legendIconsCheck, &MapConfiguration::LEGEND_SHOW_ICONS},
    {&Ui::MainDialog::legendBorderCheck, &MapConfiguration::LEGEND_SHOWBORDER},
    {&Ui::MainDialog::iframeCheck, &MapConfiguration::CREATE_IFRAME},
    {&Ui::MainDialog::directCheck, &MapConfiguration::USE_DIRECT_INTERNETACCESS},
    {&Ui::MainDialog::encryptCheck, &MapConfiguration::ENCRYPT},
}};

// The single-line text fields after width and height, in the order of the exchange.
constexpr std::array<TextBinding, 7> kLaterTexts = {{
    {&Ui::MainDialog::serverEdit, &MapConfiguration::SERVER},
    {&Ui::MainDialog::dirEdit, &MapConfiguration::DIR},
    {&Ui::MainDialog::userEdit, &MapConfiguration::USER},
    {&Ui::MainDialog::passwordEdit, &MapConfiguration::PWD},
    {&Ui::MainDialog::fileNameEdit, &MapConfiguration::FILENAME},
    {&Ui::MainDialog::urlEdit, &MapConfiguration::WWW_URL},
    {&Ui::MainDialog::iframeEdit, &MapConfiguration::IFRAME_TEMPLATE},
}};

// A check box shows 0, 1 and 2 (unchecked, checked, indeterminate); any other value shows unchecked.
void showCheck(QCheckBox* box, std::int32_t value) {
    box->setTristate(value == 2);
    box->setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

std::int32_t takeCheck(const QCheckBox* box) {
    switch (box->checkState()) {
        case Qt::Checked:
            return 1;
        case Qt::PartiallyChecked:
            return 2;
        default:
            return 0;
    }
}

// Checks the button with the id, or none when no button has it (an exclusive group cannot be emptied
// directly).
void showRadio(QButtonGroup* group, int id) {
    if (QAbstractButton* button = group->button(id)) {
        button->setChecked(true);
        return;
    }
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons()) button->setChecked(false);
    group->setExclusive(true);
}

std::optional<int> checkedRadio(const QButtonGroup* group) {
    const int id = group->checkedId();
    return id >= 0 ? std::optional<int>(id) : std::nullopt;
}

QString crlfToLines(std::string_view bytes) {
    return toQString(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

std::string linesToCrlf(const QString& text) {
    QString crlf = text;
    crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return fromQString(crlf);
}

// Takes the upload's progress dialog away before any message of the generation, so the message box does not
// stand beside a progress that has ended.
class ProgressEndingDesktop : public ForwardingDesktop {
public:
    ProgressEndingDesktop(Desktop& target, UploadProgress& progress)
        : ForwardingDesktop(target), m_progress(progress) {}
    void showMessage(std::string_view text, MessageIcon icon) override {
        m_progress.hide();
        ForwardingDesktop::showMessage(text, icon);
    }
    bool askYesNo(std::string_view text, MessageIcon icon) override {
        m_progress.hide();
        return ForwardingDesktop::askYesNo(text, icon);
    }

private:
    UploadProgress& m_progress;
};

}  // namespace

void MainDialog::MultiLineField::show(std::string_view bytes) {
    shownBytes = bytes;
    shownText = crlfToLines(bytes);
    edit->setPlainText(shownText);
}

std::string MainDialog::MultiLineField::take() const {
    // The raw text keeps non-breaking spaces, which the plain text would turn into spaces.
    QString text = edit->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'))
        .replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text == shownText ? shownBytes : linesToCrlf(text);
}

MainDialog::MainDialog(Application& app, CurlFtpClient::Options ftpOptions, QWidget* parent)
    : QDialog(parent),
      m_ui(std::make_unique<Ui::MainDialog>()),
      m_app(app),
      m_ftpOptions(std::move(ftpOptions)),
      m_session(app.store, app.markers, *this, app.locations) {
    m_ui->setupUi(this);
    setWindowTitle(toQString(kVersionLine));
    setWindowFlag(Qt::WindowMinimizeButtonHint);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    m_searchInfo.edit = m_ui->searchInfoEdit;
    m_header.edit = m_ui->headerEdit;

    for (const std::string_view entry : kZoomEntries) m_ui->zoomCombo->addItem(toQString(entry));
    const std::array<QRadioButton*, 4> mapTypes = {m_ui->mapRadio, m_ui->satelliteRadio, m_ui->hybridRadio,
                                                   m_ui->terrainRadio};
    for (int i = 0; i < 4; ++i) m_ui->mapTypeGroup->setId(mapTypes[static_cast<std::size_t>(i)], i);
    const std::array<QRadioButton*, 3> ctrlTypes = {m_ui->largeCtrlRadio, m_ui->smallCtrlRadio,
                                                    m_ui->zoomOnlyCtrlRadio};
    for (int i = 0; i < 3; ++i) m_ui->ctrlTypeGroup->setId(ctrlTypes[static_cast<std::size_t>(i)], i);
    // A radio button's caption alone does not say what it chooses; a screen reader adds this.
    for (QRadioButton* radio : mapTypes) radio->setAccessibleDescription(m_ui->mapTypeLabel->text());
    for (QRadioButton* radio : ctrlTypes) radio->setAccessibleDescription(m_ui->mapCtrlCheck->text());

    // A stored text longer than a line edit's default limit (32767) would be cut off when shown and saved.
    for (QLineEdit* edit : findChildren<QLineEdit*>()) edit->setMaxLength(std::numeric_limits<int>::max());

    // A box that showed a stored 2 (indeterminate) becomes a plain two-state box at the first click.
    for (const CheckBinding& check : kChecks) {
        QCheckBox* box = (*m_ui).*check.control;
        connect(box, &QCheckBox::clicked, box, [box] { box->setTristate(false); });
    }
    connect(m_ui->routePanelCheck, &QCheckBox::clicked, this,
            [this](bool checked) { m_ui->waypointsCheck->setChecked(checked); });
    connect(m_ui->configCombo, &QComboBox::currentIndexChanged, this,
            &MainDialog::configurationSelectionChanged);
    connect(m_ui->manageConfigsButton, &QPushButton::clicked, this, &MainDialog::manageConfigurations);
    connect(m_ui->markersButton, &QPushButton::clicked, this, &MainDialog::editMarkers);
    connect(m_ui->generateButton, &QPushButton::clicked, this, &MainDialog::generate);
    connect(m_ui->quitButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->helpButton, &QPushButton::clicked, this,
            [this] { m_app.desktop.showHelp(kMainWindowHelp); });
    connect(m_ui->aboutButton, &QPushButton::clicked, this, &MainDialog::showAbout);
    connect(m_ui->keyButton, &QPushButton::clicked, this,
            [this] { m_app.desktop.showMessage(kNoKeyNeededMessage, MessageIcon::Information); });
    connect(m_ui->updateButton, &QPushButton::clicked, this,
            [this] { (void)m_app.desktop.openUrl(kUpdateAddress); });
    connect(m_ui->iframeBrowseButton, &QToolButton::clicked, this, &MainDialog::chooseIframeTemplate);
    // The notice at the top right is no Tab stop; a screen reader hears it with the key button.
    m_ui->keyButton->setAccessibleDescription(m_ui->noticeLabel->text());

    // As large as the multi-line fields would like, within the screen less a frame and a panel, never
    // smaller than the layout needs.
    const QSize room = screen()->availableSize() - QSize(0, 60);
    resize(sizeHint().boundedTo(room).expandedTo(minimumSizeHint()));

    // The configuration selected last is current from the start.
    std::string name(m_app.store.get(kListSection, "DEFAULT_CONFIG", ""));
    if (name.empty()) name = kFirstConfigurationName;
    m_session.setCurrentName(std::move(name));
    m_session.loadCurrent();
    fillConfigurationList();
}

MainDialog::~MainDialog() = default;

void MainDialog::fillConfigurationList() {
    ListedConfigurations listed = ensureConfigurationList(m_app.store);
    m_names = std::move(listed.names);
    {
        const QSignalBlocker blocker(m_ui->configCombo);
        m_ui->configCombo->clear();
        for (const std::string& name : m_names) m_ui->configCombo->addItem(toQString(name));
        m_ui->configCombo->setCurrentIndex(
            listed.defaultSelection ? static_cast<int>(*listed.defaultSelection) : -1);
    }
    m_session.setCurrentName(std::move(listed.defaultName));
    configurationSelectionChanged();
}

void MainDialog::configurationSelectionChanged() {
    const int selected = m_ui->configCombo->currentIndex();
    if (selected < 0 || static_cast<std::size_t>(selected) >= m_names.size()) return;
    // The state shown so far is stored under the name it belongs to.
    (void)m_session.saveCurrent();
    const std::string& name = m_names[static_cast<std::size_t>(selected)];
    m_session.setCurrentName(name);
    m_session.loadCurrent();
    m_app.store.set(kListSection, "DEFAULT_CONFIG", name);
    showMarkerCount();
}

void MainDialog::showPageSettings(const MapConfiguration& config) {
    const Ui::MainDialog& ui = *m_ui;
    ui.titleEdit->setText(toQString(config.TITLE));
    ui.apiKeyEdit->setText(toQString(config.APIKEY));
    ui.widthEdit->setText(QString::number(config.WIDTH));
    ui.heightEdit->setText(QString::number(config.HEIGHT));
    for (const CheckBinding& check : kChecks) showCheck(ui.*check.control, config.*check.field);
    for (const TextBinding& text : kLaterTexts) (ui.*text.control)->setText(toQString(config.*text.field));
    const bool listedZoom = config.ZOOM >= 0 && config.ZOOM < static_cast<std::int32_t>(kZoomEntries.size());
    ui.zoomCombo->setCurrentIndex(listedZoom ? config.ZOOM : -1);
    m_searchInfo.show(config.LOCALSEARCH_INFOTEXT);
    m_header.show(config.HEADERTEXT);
}

void MainDialog::showIframeTemplate(std::string_view path) {
    m_ui->iframeEdit->setText(toQString(path));
}

void MainDialog::showLanguage(std::string_view code) {
    std::vector<LanguageEntry> entries(kLanguageEntries.begin(), kLanguageEntries.end());
    std::stable_sort(entries.begin(), entries.end(), [](const LanguageEntry& a, const LanguageEntry& b) {
        return compareGerman(a.name, b.name) < 0;
    });
    QComboBox* combo = m_ui->languageCombo;
    combo->clear();
    combo->addItem(QString(), QString());
    for (const LanguageEntry& entry : entries) combo->addItem(toQString(entry.name), toQString(entry.code));
    combo->setCurrentIndex(0);
    // The code is compared exactly, as stored.
    for (int i = 1; i < combo->count(); ++i) {
        if (fromQString(combo->itemData(i).toString()) == code) {
            combo->setCurrentIndex(i);
            break;
        }
    }
}

void MainDialog::showRadioButtons(int mapType, int scaleCtrlType) {
    showRadio(m_ui->mapTypeGroup, mapType);
    showRadio(m_ui->ctrlTypeGroup, scaleCtrlType);
}

bool MainDialog::takePageSettings(MapConfiguration& config) {
    const Ui::MainDialog& ui = *m_ui;
    config.TITLE = fromQString(ui.titleEdit->text());
    config.APIKEY = fromQString(ui.apiKeyEdit->text());
    // The exchange stops at a failing size field: it and every field after it keep their values.
    for (QLineEdit* edit : {ui.widthEdit, ui.heightEdit}) {
        const std::optional<std::uint32_t> size = takeMapSize(fromQString(edit->text()), m_app.desktop);
        if (!size) {
            edit->setFocus();
            edit->selectAll();
            return false;
        }
        (edit == ui.widthEdit ? config.WIDTH : config.HEIGHT) = *size;
    }
    MapConfiguration taken = config;
    for (const CheckBinding& check : kChecks) taken.*check.field = takeCheck(ui.*check.control);
    for (const TextBinding& text : kLaterTexts) taken.*text.field = fromQString((ui.*text.control)->text());
    taken.ZOOM = ui.zoomCombo->currentIndex();
    taken.LOCALSEARCH_INFOTEXT = m_searchInfo.take();
    taken.HEADERTEXT = m_header.take();
    // A line edit holds fewer characters than the settings file can store in a value, but a multi-line
    // field has no limit (and its line breaks grow into CR LF): a text the file could not hold would stop
    // every later save of the file, so it is refused here, with the fields after the sizes.
    if (const std::optional<std::string> tooLong = checkConfigurationLengths(taken, {})) {
        m_app.desktop.showMessage(*tooLong, MessageIcon::Exclamation);
        return false;
    }
    config = std::move(taken);
    return true;
}

std::optional<int> MainDialog::checkedMapType() const {
    return checkedRadio(m_ui->mapTypeGroup);
}

std::optional<int> MainDialog::checkedScaleCtrlType() const {
    return checkedRadio(m_ui->ctrlTypeGroup);
}

std::optional<std::string> MainDialog::selectedLanguageCode() const {
    const int selected = m_ui->languageCombo->currentIndex();
    if (selected < 0) return std::nullopt;
    return fromQString(m_ui->languageCombo->itemData(selected).toString());
}

void MainDialog::done(int result) {
    // However the window closes, the current configuration goes into the store, once.
    if (!m_closed) {
        m_closed = true;
        (void)m_session.saveCurrent();
    }
    QDialog::done(result);
}

void MainDialog::generate() {
    m_ui->statusLabel->setText(QStringLiteral("Die Seite wird erzeugt ..."));
    m_ui->generateButton->setEnabled(false);
    m_ui->statusLabel->repaint();

    UploadProgress progress(this);
    CurlFtpClient ftp(m_ftpOptions, [&progress](std::uint64_t sent, std::uint64_t total) {
        return progress.report(sent, total);
    });
    ProgressEndingDesktop desktop(m_app.desktop, progress);
    GenerationContext context{m_session,
                              desktop,
                              ftp,
                              [this](const MapConfiguration& config) { showPageSettings(config); },
                              m_app.locations.templateFolder(),
                              m_app.locations.settingsFolder};
    const GenerationResult result = generatePage(context);
    progress.hide();

    m_ui->generateButton->setEnabled(true);
    m_ui->generateButton->setFocus();
    if (result.pageFile.empty()) {
        m_ui->statusLabel->setText(QStringLiteral("Die Seite wurde nicht erzeugt."));
        return;
    }
    const QString page = QString::fromStdString(result.pageFile);
    m_ui->statusLabel->setText((result.completed ? QStringLiteral("Seite erzeugt: %1")
                                                 : QStringLiteral("Seite erzeugt, nicht geliefert: %1"))
                                   .arg(page));
    m_ui->statusLabel->setToolTip(page);
}

void MainDialog::manageConfigurations() {
    (void)m_session.saveCurrent();
    {
        ConfigManagerDialog manager(*this, m_app.desktop);
        manager.setWindowModality(Qt::WindowModal);
        manager.exec();
    }
    fillConfigurationList();
}

void MainDialog::editMarkers() {
    MarkerDialog editor(m_app, m_session.current(), this);
    // Modal to this window only, so the help window stays usable beside it.
    editor.setWindowModality(Qt::WindowModal);
    editor.exec();
    showMarkerCount();
}

void MainDialog::chooseIframeTemplate() {
    const QString shown = m_ui->iframeEdit->text();
    const QString start = shown.isEmpty()
                              ? QFile::decodeName(QByteArray::fromStdString(m_app.locations.templateFolder()))
                              : shown;
    const QString chosen =
        QFileDialog::getOpenFileName(this, QStringLiteral("IFrame-Datei auswählen"), start,
                                     QStringLiteral("HTML-Dateien (*.html *.htm);;Alle Dateien (*)"));
    if (chosen.isEmpty()) return;
    m_ui->iframeEdit->setText(chosen);
}

void MainDialog::showAbout() {
    AboutDialog about(m_app.desktop, this);
    about.exec();
}

void MainDialog::showMarkerCount() {
    const std::size_t count = m_session.current().markers.count();
    const QString text = count == 0   ? QStringLiteral("Keine Markierungen")
                         : count == 1 ? QStringLiteral("1 Markierung")
                                      : QStringLiteral("%1 Markierungen").arg(count);
    m_ui->markerCountLabel->setText(text);
    // Tab never stops at the label, so the button it stands under says it to a screen reader.
    m_ui->markersButton->setAccessibleDescription(text);
}

}  // namespace pinforge
