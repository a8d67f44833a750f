#include "LinkDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include "LinkChooser.h"
#include "LinkProposal.h"
#include "OgrReader.h"
#include "RegularFile.h"
#include "SourceReader.h"
#include "SqliteReader.h"
#include "platform/Cp1252.h"

namespace vorndb {
namespace {

QString toQt(const std::string& cp1252) {
    return QString::fromStdString(pinforge::cp1252ToUtf8(cp1252));
}

std::optional<std::string> fromQt(const QString& text) {
    return pinforge::utf8ToCp1252(text.toStdString());
}

const QString kNotLinked = QStringLiteral("(nicht verkn\u00FCpft)");

class DialogLinkChooser : public LinkChooser {
public:
    DialogLinkChooser(const std::vector<std::string>& fieldNames,
                      const std::vector<std::string>& fieldCaptions, const std::string& lastPath,
                      const std::string& lastTable)
        : m_dialog(fieldNames, fieldCaptions, lastPath, lastTable, QApplication::activeWindow()) {}

    std::optional<Linking> choose() override {
        if (m_dialog.exec() != QDialog::Accepted) return std::nullopt;
        return m_dialog.linking();
    }

private:
    LinkDialog m_dialog;
};

}  // namespace

std::unique_ptr<LinkChooser> makeLinkChooser(const std::vector<std::string>& fieldNames,
                                             const std::vector<std::string>& fieldCaptions,
                                             const std::string& lastPath, const std::string& lastTable) {
    // A program without a widget application (the command line) gets no dialog.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
    return std::make_unique<DialogLinkChooser>(fieldNames, fieldCaptions, lastPath, lastTable);
}

LinkDialog::LinkDialog(const std::vector<std::string>& fieldNames,
                       const std::vector<std::string>& fieldCaptions, const std::string& lastPath,
                       const std::string& lastTable, QWidget* parent)
    : QDialog(parent), m_fieldNames(fieldNames) {
    setWindowTitle(QStringLiteral("Datenbank importieren"));
    auto* layout = new QVBoxLayout(this);

    auto* sourceLabel = new QLabel(
        QStringLiteral("&Datenquelle (CSV-Datei, Tabellendokument, Kartendatei oder SQLite-Datenbank):"),
        this);
    layout->addWidget(sourceLabel);
    auto* sourceRow = new QHBoxLayout;
    m_sourceEdit = new QLineEdit(this);
    m_sourceEdit->setObjectName(QStringLiteral("sourceEdit"));
    auto* browseButton = new QPushButton(QStringLiteral("Durchsuchen..."), this);
    browseButton->setObjectName(QStringLiteral("browseButton"));
    browseButton->setAutoDefault(false);
    sourceLabel->setBuddy(m_sourceEdit);
    sourceRow->addWidget(m_sourceEdit, 1);
    sourceRow->addWidget(browseButton);
    layout->addLayout(sourceRow);

    auto* tableRow = new QFormLayout;
    m_tableCombo = new QComboBox(this);
    m_tableCombo->setObjectName(QStringLiteral("tableCombo"));
    m_tableCombo->setEnabled(false);
    tableRow->addRow(QStringLiteral("Tabelle/Blatt:"), m_tableCombo);
    layout->addLayout(tableRow);

    auto* linkGroup = new QGroupBox(QStringLiteral("Verkn\u00FCpfung der Datenfelder:"), this);
    auto* linkForm = new QFormLayout(linkGroup);
    for (std::size_t f = 0; f < fieldNames.size(); ++f) {
        auto* combo = new QComboBox(linkGroup);
        combo->setObjectName(QStringLiteral("link_") + toQt(fieldNames[f]));
        combo->addItem(kNotLinked);
        const std::string& caption = f < fieldCaptions.size() ? fieldCaptions[f] : fieldNames[f];
        linkForm->addRow(toQt(caption) + QLatin1Char(':'), combo);
        m_linkCombos.push_back(combo);
    }
    layout->addWidget(linkGroup);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("statusLabel"));
    m_status->setWordWrap(true);
    layout->addWidget(m_status);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Importieren"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    layout->addWidget(buttons);

    connect(browseButton, &QPushButton::clicked, this, [this] { browse(); });
    connect(m_sourceEdit, &QLineEdit::editingFinished, this, [this] {
        if (fromQt(m_sourceEdit->text()).value_or(std::string()) != m_loadedPath || !m_source) loadSource();
    });
    connect(m_tableCombo, &QComboBox::currentIndexChanged, this, [this] { loadTable(); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { acceptIfLoaded(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    if (!lastPath.empty()) {
        m_sourceEdit->setText(toQt(lastPath));
        loadSource();
        const int table = m_tableCombo->findText(toQt(lastTable));
        if (table >= 0) m_tableCombo->setCurrentIndex(table);
    }
}

std::optional<Linking> LinkDialog::linking() const {
    if (!m_source) return std::nullopt;
    Linking linking;
    linking.path = m_loadedPath;
    if (m_tableCombo->isEnabled())
        linking.table = fromQt(m_tableCombo->currentText()).value_or(std::string());
    linking.source = *m_source;
    for (QComboBox* combo : m_linkCombos) {
        const int entry = combo->currentIndex();
        if (entry > 0)
            linking.columnOfField.emplace_back(static_cast<std::size_t>(entry - 1));
        else
            linking.columnOfField.emplace_back(std::nullopt);
    }
    return linking;
}

void LinkDialog::keyPressEvent(QKeyEvent* event) {
    // Enter in the source field loads the source (editingFinished) and must not start the import
    // before the user has seen the proposed links.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && focusWidget() == m_sourceEdit) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void LinkDialog::browse() {
    const QString chosen = QFileDialog::getOpenFileName(
        this, QStringLiteral("Datenquelle w\u00E4hlen"), m_sourceEdit->text(),
        QStringLiteral("Datenquellen (*.csv *.tsv *.txt *.xlsx *.ods *.geojson *.json *.kml *.kmz *.gpx *.db "
                       "*.sqlite *.sqlite3);;Alle Dateien (*)"));
    if (chosen.isEmpty()) return;
    m_sourceEdit->setText(chosen);
    loadSource();
}

void LinkDialog::loadSource() {
    const std::optional<std::string> path = fromQt(m_sourceEdit->text());
    m_loadedPath = path.value_or(std::string());
    {
        const QSignalBlocker blocker(m_tableCombo);
        m_tableCombo->clear();
        m_tableCombo->setEnabled(false);
    }
    if (!path) {
        showColumns(std::nullopt, "Der Dateiname enth\xE4lt Zeichen, die nicht unterst\xFCtzt werden.");
        return;
    }
    const std::string utf8Path = pinforge::cp1252ToUtf8(*path);
    // A database lists its tables, a spreadsheet its sheets; the user picks one.
    const bool database = !path->empty() && hasSqliteHeader(utf8Path);
    if (database ||
        (fileKind(utf8Path) == FileKind::Regular && ogrKindOf(utf8Path) == OgrKind::Spreadsheet)) {
        std::string error;
        const std::optional<std::vector<std::string>> tables =
            database ? listSqliteTables(utf8Path, error) : listSheets(utf8Path, *path, error);
        if (!tables || tables->empty()) {
            showColumns(std::nullopt, tables ? (database ? "Die Datenbank enth\xE4lt keine Tabelle."
                                                         : "Die Datei enth\xE4lt kein Tabellenblatt.")
                                             : error);
            return;
        }
        {
            const QSignalBlocker blocker(m_tableCombo);
            for (const std::string& table : *tables) m_tableCombo->addItem(toQt(table));
            m_tableCombo->setEnabled(true);
        }
        loadTable();
        return;
    }
    SourceResult read = readSource(*path, std::string());
    showColumns(std::move(read.table), read.error);
}

void LinkDialog::loadTable() {
    if (!m_tableCombo->isEnabled()) return;
    const std::optional<std::string> table = fromQt(m_tableCombo->currentText());
    SourceResult read = readSource(m_loadedPath, table.value_or(std::string()));
    showColumns(std::move(read.table), read.error);
}

void LinkDialog::showColumns(std::optional<SourceTable> source, const std::string& error) {
    m_source = std::move(source);
    m_status->setText(m_source ? QString() : toQt(error));
    std::vector<std::optional<std::size_t>> proposed(m_linkCombos.size());
    if (m_source) proposed = proposeLinks(m_fieldNames, m_source->columns);
    for (std::size_t f = 0; f < m_linkCombos.size(); ++f) {
        QComboBox* combo = m_linkCombos[f];
        combo->clear();
        combo->addItem(kNotLinked);
        if (m_source)
            for (const std::string& column : m_source->columns) combo->addItem(toQt(column));
        combo->setCurrentIndex(proposed[f] ? static_cast<int>(*proposed[f]) + 1 : 0);
    }
}

void LinkDialog::acceptIfLoaded() {
    // A path typed but not loaded yet is loaded first, so the user sees its proposed links before the
    // import starts.
    if (fromQt(m_sourceEdit->text()).value_or(std::string()) != m_loadedPath) {
        loadSource();
        return;
    }
    if (!m_source) {
        if (m_status->text().isEmpty())
            m_status->setText(toQt("Bitte w\xE4hlen Sie zuerst eine Datenquelle."));
        return;
    }
    accept();
}

}  // namespace vorndb
