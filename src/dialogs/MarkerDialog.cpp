#include "dialogs/MarkerDialog.h"

#include <QAbstractItemView>
#include <QCollator>
#include <QListView>
#include <QLocale>

#include <algorithm>
#include <limits>
#include <memory>

#include "dialogs/ImportProgressDialog.h"
#include "dialogs/MarkerCaptionModel.h"
#include "dialogs/QtDesktop.h"
#include "markers/IconImage.h"
#include "markers/NumberField.h"
#include "places/DatabaseImport.h"
#include "places/GeocoderSetting.h"
#include "ui_MarkerDialog.h"

namespace pinforge {
namespace {

std::string textOf(const QLineEdit* edit) {
    return fromQString(edit->text());
}

// A multi-line field keeps its line breaks as CR LF; the control shows them as plain line feeds.
std::string textOf(const QPlainTextEdit* edit) {
    QString text = edit->toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return fromQString(text);
}

void showText(QPlainTextEdit* edit, const std::string& text) {
    QString shown = toQString(text);
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (edit->toPlainText() != shown) edit->setPlainText(shown);
}

void showText(QLineEdit* edit, const std::string& text) {
    const QString shown = toQString(text);
    if (edit->text() != shown) edit->setText(shown);
}

std::uint8_t checkState(const QCheckBox* box) {
    return box->isChecked() ? 1 : 0;
}

// A list without a selection reads as its first entry, as a list that always has one.
std::uint8_t entryOf(const QComboBox* combo) {
    return static_cast<std::uint8_t>(std::max(0, combo->currentIndex()));
}

// The lists' empty first entries show nothing; a screen reader says what they stand for instead.
void announceEmptyEntry(QComboBox* combo, const QString& meaning) {
    if (combo->count() > 0 && combo->itemText(0).isEmpty())
        combo->setItemData(0, meaning, Qt::AccessibleTextRole);
}

void showEntry(QComboBox* combo, int position) {
    combo->setCurrentIndex(position >= 0 && position < combo->count() ? position : -1);
}

// The symbol list in the order of the user's language, case-blind. The C locale orders by code point,
// which would put "Fähre" after "Frisör": there the core's German order stands in.
TextCompare localeCompare() {
    const QLocale locale;
    if (locale.language() == QLocale::C) return compareGerman;
    auto collator = std::make_shared<QCollator>(locale);
    collator->setCaseSensitivity(Qt::CaseInsensitive);
    return [collator](std::string_view a, std::string_view b) {
        return collator->compare(toQString(a), toQString(b));
    };
}

}  // namespace

MarkerDialog::MarkerDialog(Application& app, CurrentConfiguration& current, QWidget* parent)
    : QDialog(parent),
      m_app(app),
      m_current(current),
      m_ui(std::make_unique<Ui::MarkerDialog>()),
      m_options(current.markerOptions) {
    // Bound and opened once per run; a failure is silent and tried again at the next opening.
    (void)m_app.recordDb.bindInFolder(m_app.locations.libraryFolder);
    m_app.countryIndexes.openAll(m_app.locations.programFolder);

    m_ui->setupUi(this);
    // The editor's messages stand over the editor while it is open.
    if (auto* desktop = dynamic_cast<QtDesktop*>(&m_app.desktop)) desktop->setOwner(this);
    m_editing = std::make_unique<MarkerEditing>(current.markers, static_cast<MarkerEditorView&>(*this),
                                                iconDisplayOrder(localeCompare()));
    m_captionModel = new MarkerCaptionModel(m_editing->captions(), this);
    m_ui->selectionCombo->setModel(m_captionModel);
    // Long lists open at once: every entry has the same height, so the popup lays out only what it shows.
    if (auto* view = qobject_cast<QListView*>(m_ui->selectionCombo->view())) view->setUniformItemSizes(true);

    fillSymbolList();
    announceEmptyEntry(m_ui->symbolCombo, QStringLiteral("Kein Symbol (Standardmarkierung)"));
    announceEmptyEntry(m_ui->zoomCombo, QStringLiteral("Keine Zoomstufe"));
    announceEmptyEntry(m_ui->mapTypeCombo, QStringLiteral("Kein Kartentyp"));
    connectControls();
    m_editing->start();
}

MarkerDialog::~MarkerDialog() {
    if (auto* desktop = dynamic_cast<QtDesktop*>(&m_app.desktop)) desktop->setOwner(parentWidget());
}

void MarkerDialog::fillSymbolList() {
    QComboBox* symbols = m_ui->symbolCombo;
    // The images are read when an entry is first drawn, not here.
    const QSize image(20, 20);
    symbols->setIconSize(image);
    for (const IconEntry* entry : m_editing->symbols()) {
        const std::string path = iconImagePath(m_app.locations.programFolder, entry->id);
        symbols->addItem(path.empty() ? QIcon() : QIcon(QString::fromStdString(path)),
                         toQString(entry->caption));
    }
}

void MarkerDialog::connectControls() {
    const auto onChange = [this](MarkerControl control) {
        return [this, control] { m_editing->controlChanged(control); };
    };
    const auto text = [&](QLineEdit* edit, MarkerControl control) {
        connect(edit, &QLineEdit::textChanged, this, onChange(control));
    };
    const auto multiLine = [&](QPlainTextEdit* edit, MarkerControl control) {
        connect(edit, &QPlainTextEdit::textChanged, this, onChange(control));
    };
    const auto box = [&](QCheckBox* check, MarkerControl control) {
        connect(check, &QCheckBox::clicked, this, onChange(control));
    };
    const auto list = [&](QComboBox* combo, MarkerControl control) {
        connect(combo, &QComboBox::activated, this, onChange(control));
    };
    Ui::MarkerDialog& ui = *m_ui;
    text(ui.koordEdit, MarkerControl::KOORD);
    multiLine(ui.clickEdit, MarkerControl::CLICK_DESCRIPTION);
    box(ui.centerCheck, MarkerControl::CENTERVALUE);
    box(ui.showCheck, MarkerControl::SHOW);
    multiLine(ui.overEdit, MarkerControl::OVER_DESCRIPTION);
    text(ui.descriptionEdit, MarkerControl::INTERNAL_DESCRIPTION);
    list(ui.symbolCombo, MarkerControl::ICON);
    box(ui.shadowCheck, MarkerControl::ICON_SHADOW);
    multiLine(ui.labelEdit, MarkerControl::LABEL_CONTENT);
    list(ui.alignXCombo, MarkerControl::LABEL_ALIGN_X);
    list(ui.alignYCombo, MarkerControl::LABEL_ALIGN_Y);
    text(ui.offsetXEdit, MarkerControl::LABEL_OFFSET_X);
    text(ui.offsetYEdit, MarkerControl::LABEL_OFFSET_Y);
    box(ui.labelTopCheck, MarkerControl::LABEL_SHOWTOP);
    box(ui.hideIconCheck, MarkerControl::SHOWICON);
    box(ui.connectCheck, MarkerControl::CONNECT_WITH_NEXT);
    text(ui.lineWidthEdit, MarkerControl::CONNECT_LINEWIDTH);
    text(ui.opacityEdit, MarkerControl::CONNECT_OPACITY);
    text(ui.categoryEdit, MarkerControl::CATEGORY);
    box(ui.contentTableCheck, MarkerControl::USE_IN_CONTENTTABLE);
    list(ui.zoomCombo, MarkerControl::CONTENTTABLE_ZOOM);
    list(ui.mapTypeCombo, MarkerControl::CONTENTTABLE_MAPTYPE);
    box(ui.clickRouteCheck, MarkerControl::CLICK_INSERT_ROUTE);
    box(ui.overRouteCheck, MarkerControl::OVER_INSERT_ROUTE);
    connect(ui.colourButton, &ColourPickerButton::colourChanged, this,
            [this](std::uint32_t colour) { m_editing->colourChanged(colour); });

    connect(ui.selectionCombo, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_showingSelection) return;
        m_editing->select(index < 0 ? std::nullopt : std::optional<std::size_t>(index));
    });
    // A new marker is empty: what the user types next is its coordinate.
    connect(ui.addButton, &QPushButton::clicked, this, [this] {
        m_editing->newMarkerFromStyle();
        m_ui->koordEdit->setFocus(Qt::OtherFocusReason);
    });
    connect(ui.deleteButton, &QPushButton::clicked, this, [this] { m_editing->deleteSelectedMarker(); });
    connect(ui.deleteAllButton, &QPushButton::clicked, this, [this] { m_editing->deleteAllMarkers(); });
    connect(ui.upButton, &QPushButton::clicked, this, [this] { m_editing->moveMarkerUp(); });
    connect(ui.downButton, &QPushButton::clicked, this, [this] { m_editing->moveMarkerDown(); });

    connect(ui.suggestButton, &QPushButton::clicked, this, &MarkerDialog::suggestCities);
    connect(ui.suggestionCombo, &QComboBox::activated, this,
            [this](int index) { (void)m_suggestions.select(index); });
    connect(ui.insertButton, &QPushButton::clicked, this, &MarkerDialog::insertSuggestion);
    connect(ui.importButton, &QPushButton::clicked, this, &MarkerDialog::importFromDatabase);
    connect(ui.findCoordinateButton, &QPushButton::clicked, this,
            [this] { (void)m_app.desktop.openUrl(kCoordinateSearchUrl); });

    connect(ui.okButton, &QPushButton::clicked, this, &MarkerDialog::accept);
    connect(ui.cancelButton, &QPushButton::clicked, this, &MarkerDialog::reject);
    connect(ui.helpButton, &QPushButton::clicked, this,
            [this] { (void)m_app.desktop.showHelp(kHelpContext); });
}

bool MarkerDialog::rejectField(QLineEdit* field, std::string_view message, NumberKind kind) {
    m_app.desktop.showMessage(message, MessageIcon::Exclamation);
    field->setFocus(Qt::OtherFocusReason);
    if (beginsNumber(textOf(field), kind))
        field->end(false);
    else
        field->selectAll();
    return false;
}

bool MarkerDialog::readControls(MarkerWorkingFields& fields) {
    // In the transfer order: the first field that fails stops the transfer, so it and the fields after
    // it keep the values they held.
    const Ui::MarkerDialog& ui = *m_ui;
    MarkerRecord& m = fields.marker;
    m.KOORD = textOf(ui.koordEdit);
    m.CLICK_DESCRIPTION = textOf(ui.clickEdit);
    m.CENTERVALUE = checkState(ui.centerCheck);
    m.SHOW = checkState(ui.showCheck);
    m_options.CLICKTEXT_IS_HTML = checkState(ui.clickHtmlCheck);
    m_options.OVERTEXT_IS_HTML = checkState(ui.overHtmlCheck);
    m.OVER_DESCRIPTION = textOf(ui.overEdit);
    m_options.CLOSE_WINDOW_ON_MOUSEOUT = checkState(ui.closeOnMouseOutCheck);
    m.INTERNAL_DESCRIPTION = textOf(ui.descriptionEdit);
    const int symbol = ui.symbolCombo->currentIndex();
    fields.iconEntry = symbol < 0 ? std::nullopt : std::optional<std::size_t>(symbol);
    m.ICON_SHADOW = checkState(ui.shadowCheck);
    m.LABEL_CONTENT = textOf(ui.labelEdit);
    m.LABEL_ALIGN_X = entryOf(ui.alignXCombo);
    m.LABEL_ALIGN_Y = entryOf(ui.alignYCombo);
    for (auto [edit, target] :
         {std::pair{ui.offsetXEdit, &m.LABEL_OFFSET_X}, {ui.offsetYEdit, &m.LABEL_OFFSET_Y}}) {
        const std::optional<std::int64_t> offset = parseSignedField(textOf(edit));
        // An offset beyond the stored 32 bits is refused rather than wrapped.
        if (!offset || *offset < std::numeric_limits<std::int32_t>::min() ||
            *offset > std::numeric_limits<std::int32_t>::max())
            return rejectField(edit, kNotAnIntegerMessage, NumberKind::Signed);
        *target = static_cast<std::int32_t>(*offset);
    }
    m.LABEL_SHOWTOP = checkState(ui.labelTopCheck);
    m_cityText = textOf(ui.cityEdit);
    m.SHOWICON = ui.hideIconCheck->isChecked() ? 0 : 1;
    m.CONNECT_WITH_NEXT = checkState(ui.connectCheck);

    const std::optional<std::uint64_t> width = parseUnsignedField(textOf(ui.lineWidthEdit));
    if (!width) return rejectField(ui.lineWidthEdit, kNotAnUnsignedMessage, NumberKind::Unsigned);
    if (*width > 100) return rejectField(ui.lineWidthEdit, integerRangeMessage(0, 100), NumberKind::Unsigned);
    m.CONNECT_LINEWIDTH = static_cast<std::uint8_t>(*width);

    const std::optional<double> opacity = parseRealField(textOf(ui.opacityEdit));
    if (!opacity) return rejectField(ui.opacityEdit, kNotANumberMessage, NumberKind::Real);
    if (*opacity < 0.0 || *opacity > 1.0)
        return rejectField(ui.opacityEdit, realRangeMessage(0.0, 1.0), NumberKind::Real);
    m.CONNECT_OPACITY = *opacity;

    m.CATEGORY = textOf(ui.categoryEdit);
    m.USE_IN_CONTENTTABLE = checkState(ui.contentTableCheck);
    m.CONTENTTABLE_ZOOM = entryOf(ui.zoomCombo);
    m.CONTENTTABLE_MAPTYPE = entryOf(ui.mapTypeCombo);
    m.CLICK_INSERT_ROUTE = checkState(ui.clickRouteCheck);
    m.OVER_INSERT_ROUTE = checkState(ui.overRouteCheck);
    return true;
}

void MarkerDialog::writeControls(const MarkerWorkingFields& fields) {
    Ui::MarkerDialog& ui = *m_ui;
    const MarkerRecord& m = fields.marker;
    showText(ui.koordEdit, m.KOORD);
    showText(ui.clickEdit, m.CLICK_DESCRIPTION);
    ui.centerCheck->setChecked(m.CENTERVALUE != 0);
    ui.showCheck->setChecked(m.SHOW != 0);
    ui.clickHtmlCheck->setChecked(m_options.CLICKTEXT_IS_HTML == 1);
    ui.overHtmlCheck->setChecked(m_options.OVERTEXT_IS_HTML == 1);
    showText(ui.overEdit, m.OVER_DESCRIPTION);
    ui.closeOnMouseOutCheck->setChecked(m_options.CLOSE_WINDOW_ON_MOUSEOUT == 1);
    showText(ui.descriptionEdit, m.INTERNAL_DESCRIPTION);
    showEntry(ui.symbolCombo, fields.iconEntry ? static_cast<int>(*fields.iconEntry) : -1);
    ui.shadowCheck->setChecked(m.ICON_SHADOW != 0);
    showText(ui.labelEdit, m.LABEL_CONTENT);
    showEntry(ui.alignXCombo, m.LABEL_ALIGN_X);
    showEntry(ui.alignYCombo, m.LABEL_ALIGN_Y);
    showText(ui.offsetXEdit, std::to_string(m.LABEL_OFFSET_X));
    showText(ui.offsetYEdit, std::to_string(m.LABEL_OFFSET_Y));
    ui.labelTopCheck->setChecked(m.LABEL_SHOWTOP != 0);
    showText(ui.cityEdit, m_cityText);
    ui.hideIconCheck->setChecked(m.SHOWICON == 0);
    ui.connectCheck->setChecked(m.CONNECT_WITH_NEXT != 0);
    showText(ui.lineWidthEdit, std::to_string(m.CONNECT_LINEWIDTH));
    showText(ui.opacityEdit, formatRealField(m.CONNECT_OPACITY));
    showText(ui.categoryEdit, m.CATEGORY);
    ui.contentTableCheck->setChecked(m.USE_IN_CONTENTTABLE != 0);
    showEntry(ui.zoomCombo, m.CONTENTTABLE_ZOOM);
    showEntry(ui.mapTypeCombo, m.CONTENTTABLE_MAPTYPE);
    ui.clickRouteCheck->setChecked(m.CLICK_INSERT_ROUTE != 0);
    ui.overRouteCheck->setChecked(m.OVER_INSERT_ROUTE != 0);
    ui.colourButton->setColour(m.CONNECT_COLOR);
}

void MarkerDialog::selectionListChanged(const SelectionListChange& change) {
    m_showingSelection = true;
    switch (change.kind) {
        case SelectionListChange::Kind::Reset:
            m_captionModel->captionsReset();
            break;
        case SelectionListChange::Kind::Appended:
            m_captionModel->captionsAppended(change.first);
            break;
        case SelectionListChange::Kind::Removed:
            m_captionModel->captionRemoved(change.first);
            break;
        case SelectionListChange::Kind::Swapped:
            m_captionModel->captionsChanged(std::min(change.first, change.second),
                                            std::max(change.first, change.second));
            break;
        case SelectionListChange::Kind::Renamed:
            m_captionModel->captionsChanged(change.first, change.first);
            break;
        case SelectionListChange::Kind::Selected:
            break;
    }
    const std::optional<std::size_t> selection = m_editing->selection();
    m_ui->selectionCombo->setCurrentIndex(selection ? static_cast<int>(*selection) : -1);
    m_showingSelection = false;
}

void MarkerDialog::suggestCities() {
    QComboBox* list = m_ui->suggestionCombo;
    m_suggestions.clear();
    list->clear();
    (void)m_editing->transferFromControls();
    m_suggestions.fill(m_app.countryIndexes, textOf(m_ui->cityEdit));
    for (const CitySuggestion& suggestion : m_suggestions.entries())
        list->addItem(toQString(suggestion.text));
    list->setCurrentIndex(m_suggestions.selectedIndex());
}

void MarkerDialog::insertSuggestion() {
    const CitySuggestion* suggestion = m_suggestions.selected();
    if (!suggestion) return;
    const std::string coordinate = suggestion->coordinate;
    m_editing->insertPlace(coordinate, textOf(m_ui->cityEdit));
}

void MarkerDialog::importFromDatabase() {
    if (!m_app.recordDb.ready()) return;
    (void)m_editing->transferFromControls();
    const ImportStyle style = importStyleOf(m_editing->fields(), m_editing->symbols());

    // Addresses go to the geocoder of the settings; a setting that names no server is said, and the
    // records are then placed by their towns.
    const GeocoderChoice geocoding =
        geocoderChoice(storedGeocoderServer(m_app.store), m_app.locations.settingsFolder);
    if (!geocoding.error.empty()) m_app.desktop.showMessage(geocoding.error, MessageIcon::Exclamation);
    std::optional<AddressGeocoder> geocoder;
    if (geocoding.options) geocoder.emplace(*geocoding.options);

    ImportProgressDialog progress(this);
    const ImportRun run{nullptr, geocoder ? &*geocoder : nullptr, progress.callback()};
    const ImportOutcome outcome = pinforge::importFromDatabase(m_app.recordDb, m_app.countryIndexes,
                                                               m_current.markers, style, m_app.desktop, run);
    progress.hide();
    // Given up in the library's dialog, a rejected linking (its message shown) or "Abbrechen" during the
    // import: nothing was added.
    if (!outcome.imported || outcome.cancelled) return;
    m_editing->markersAppended();
    const std::string notes = importNotes(outcome);
    m_app.desktop.showMessage(importSummary(outcome) + (notes.empty() ? "" : "\n\n" + notes),
                              MessageIcon::Information);
}

void MarkerDialog::accept() {
    if (!m_editing->transferFromControls()) return;
    m_current.markerOptions = m_options;
    QDialog::accept();
}

}  // namespace pinforge
