#include "dialogs/QtDesktop.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "dialogs/HelpWindow.h"
#include "platform/Cp1252.h"

namespace pinforge {

QString toQString(std::string_view cp1252) {
    const std::string utf8 = cp1252ToUtf8(cp1252);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string fromQString(const QString& text) {
    return utf8ToCp1252Lossy(text.toStdString());
}

QtDesktop::QtDesktop(Locations locations, QWidget* owner)
    : m_locations(std::move(locations)), m_owner(owner) {}
QtDesktop::~QtDesktop() = default;

QWidget* QtDesktop::messageParent() const {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return m_owner;
}

namespace {

QMessageBox::Icon boxIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Error:
            return QMessageBox::Critical;
        case MessageIcon::Exclamation:
            return QMessageBox::Warning;
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::Information:
            break;
    }
    return QMessageBox::Information;
}

// A message waits for the user, also one in the middle of busy work: while it shows, the pointer is the
// normal one, and the work's cursor comes back afterwards.
class NormalCursorWhileShown {
public:
    NormalCursorWhileShown() : m_overridden(QApplication::overrideCursor() != nullptr) {
        if (m_overridden) QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~NormalCursorWhileShown() {
        if (m_overridden) QApplication::restoreOverrideCursor();
    }
    NormalCursorWhileShown(const NormalCursorWhileShown&) = delete;
    NormalCursorWhileShown& operator=(const NormalCursorWhileShown&) = delete;

private:
    bool m_overridden;
};

}  // namespace

void QtDesktop::showMessage(std::string_view text, MessageIcon icon) {
    const NormalCursorWhileShown cursor;
    QMessageBox box(boxIcon(icon), toQString(kApplicationTitle), toQString(text), QMessageBox::Ok,
                    messageParent());
    box.exec();
}

bool QtDesktop::askYesNo(std::string_view text, MessageIcon icon) {
    const NormalCursorWhileShown cursor;
    QMessageBox box(boxIcon(icon), toQString(kApplicationTitle), toQString(text),
                    QMessageBox::Yes | QMessageBox::No, messageParent());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Ja"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Nein"));
    return box.exec() == QMessageBox::Yes;
}

bool QtDesktop::setClipboardText(std::string_view bytes) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return false;
    clipboard->setText(toQString(bytes));
    return true;
}

bool QtDesktop::openUrl(std::string_view url) {
    return QDesktopServices::openUrl(QUrl::fromUserInput(toQString(url)));
}

int QtDesktop::showHelp(int contextId) {
    const QString page = QFile::decodeName(m_locations.helpPage(contextId).c_str());
    if (!QFileInfo::exists(page)) return 0;
    if (!m_help) m_help = std::make_unique<HelpWindow>();
    m_help->showPage(page);
    return 1;
}

void QtDesktop::beginBusy() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}
void QtDesktop::endBusy() {
    QApplication::restoreOverrideCursor();
}

}  // namespace pinforge
