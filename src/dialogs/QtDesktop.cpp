#include "dialogs/QtDesktop.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

#include "platform/Cp1252.h"
#include "platform/Paths.h"

namespace pinforge {

QString toQString(std::string_view cp1252) {
    const std::string utf8 = cp1252ToUtf8(cp1252);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string fromQString(const QString& text) {
    return utf8ToCp1252Lossy(text.toStdString());
}

void QtDesktop::showMessage(std::string_view text, MessageIcon icon) {
    const QMessageBox::Icon qtIcon = icon == MessageIcon::Error         ? QMessageBox::Critical
                                     : icon == MessageIcon::Exclamation ? QMessageBox::Warning
                                     : icon == MessageIcon::Question    ? QMessageBox::Question
                                                                        : QMessageBox::Information;
    QMessageBox box(qtIcon, toQString(kApplicationTitle), toQString(text), QMessageBox::Ok, m_owner);
    box.exec();
}

bool QtDesktop::askYesNo(std::string_view text, MessageIcon icon) {
    QMessageBox box(icon == MessageIcon::Question ? QMessageBox::Question : QMessageBox::Information,
                    toQString(kApplicationTitle), toQString(text), QMessageBox::Yes | QMessageBox::No,
                    m_owner);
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
    return QDesktopServices::openUrl(QUrl::fromLocalFile(page)) ? 1 : 0;
}

void QtDesktop::beginBusy() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}
void QtDesktop::endBusy() {
    QApplication::restoreOverrideCursor();
}

}  // namespace pinforge
