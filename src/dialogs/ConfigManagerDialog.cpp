#include "dialogs/ConfigManagerDialog.h"

#include <QKeyEvent>
#include <QSignalBlocker>

#include "dialogs/MainDialog.h"
#include "dialogs/QtDesktop.h"
#include "ui_ConfigManagerDialog.h"

namespace pinforge {
namespace {

constexpr int kManagerHelp = 1510;

}  // namespace

ConfigManagerDialog::ConfigManagerDialog(MainDialog& main, Desktop& desktop)
    : QDialog(&main),
      m_ui(std::make_unique<Ui::ConfigManagerDialog>()),
      m_desktop(desktop),
      m_list(main.session(), desktop) {
    m_ui->setupUi(this);
    connect(m_ui->nameCombo, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_list.select(index < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(index)));
        showList();
    });
    // Every change counts, also one that assistive software makes through the field's text interface
    // (which sets the text instead of typing it).
    connect(m_ui->nameEdit, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_list.setEditText(fromQString(text)); });
    connect(m_ui->newButton, &QPushButton::clicked, this, [this] { run(&ConfigurationList::addNew); });
    connect(m_ui->copyButton, &QPushButton::clicked, this, [this] { run(&ConfigurationList::copySelected); });
    connect(m_ui->deleteButton, &QPushButton::clicked, this,
            [this] { run(&ConfigurationList::deleteSelected); });
    connect(m_ui->renameButton, &QPushButton::clicked, this,
            [this] { run(&ConfigurationList::renameSelected); });
    connect(m_ui->okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->helpButton, &QPushButton::clicked, this, [this] { m_desktop.showHelp(kManagerHelp); });

    m_ui->nameEdit->installEventFilter(this);

    m_list.open();
    showList();
}

bool ConfigManagerDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_ui->nameEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const std::optional<std::size_t> selected = m_list.selection();
        const bool renamed = selected && m_list.editText() != m_list.names()[*selected];
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && renamed) {
            run(&ConfigurationList::renameSelected);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

ConfigManagerDialog::~ConfigManagerDialog() {
    // A dialog destroyed without being closed still closes its list.
    if (!m_closed) m_list.close();
}

void ConfigManagerDialog::run(void (ConfigurationList::*operation)()) {
    (m_list.*operation)();
    showList();
}

void ConfigManagerDialog::showList() {
    const QSignalBlocker blocker(m_ui->nameCombo);
    m_ui->nameCombo->clear();
    for (const std::string& name : m_list.names()) m_ui->nameCombo->addItem(toQString(name));
    const std::optional<std::size_t> selected = m_list.selection();
    m_ui->nameCombo->setCurrentIndex(selected ? static_cast<int>(*selected) : -1);
    m_ui->nameEdit->setText(toQString(m_list.editText()));
}

void ConfigManagerDialog::done(int result) {
    if (!m_closed) {
        m_closed = true;
        m_list.close();
    }
    QDialog::done(result);
}

}  // namespace pinforge
