#include "dialogs/UploadProgress.h"

#include <QApplication>
#include <QLocale>
#include <QProgressDialog>
#include <algorithm>

namespace pinforge {
namespace {

// Events are handled at most this often: the client reports after every block it sends.
constexpr int kEventIntervalMilliseconds = 30;

QString kilobytes(std::uint64_t bytes) {
    return QLocale(QLocale::German).toString(static_cast<double>(bytes) / 1024.0, 'f', 0) +
           QStringLiteral(" KB");
}

}  // namespace

UploadProgress::~UploadProgress() {
    hide();
}

void UploadProgress::showDialog() {
    m_dialog = new QProgressDialog(m_window);
    m_dialog->setWindowTitle(QStringLiteral("velquist®-Pinforge"));
    m_dialog->setLabelText(QStringLiteral("Die Seite wird übertragen ...\nVerbindung zum FTP-Server"));
    m_dialog->setCancelButtonText(QStringLiteral("Abbrechen"));
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setMinimumDuration(0);
    m_dialog->setRange(0, 0);
    QObject::connect(m_dialog, &QProgressDialog::canceled, [this] { m_cancelled = true; });
    m_dialog->show();
    // The user may press "Abbrechen" now, so the pointer says that clicks are taken.
    if (QApplication::overrideCursor()) QApplication::changeOverrideCursor(Qt::BusyCursor);
}

bool UploadProgress::report(std::uint64_t sent, std::uint64_t total) {
    if (!m_running.isValid()) m_running.start();
    if (m_sinceEvents.isValid() && m_sinceEvents.elapsed() < kEventIntervalMilliseconds) return !m_cancelled;
    m_sinceEvents.start();

    if (!m_dialog && !m_cancelled && m_running.elapsed() >= kShowAfterMilliseconds) showDialog();
    if (m_dialog) {
        if (total > 0) {
            m_dialog->setRange(0, 1000);
            m_dialog->setValue(static_cast<int>(std::min<std::uint64_t>(sent, total) * 1000 / total));
            m_dialog->setLabelText(QStringLiteral("Die Seite wird übertragen ...\n%1 von %2")
                                       .arg(kilobytes(sent), kilobytes(total)));
        } else {
            m_dialog->setRange(0, 0);
            m_dialog->setLabelText(
                QStringLiteral("Die Seite wird übertragen ...\nVerbindung zum FTP-Server"));
        }
    }
    // Without the modal progress dialog, input to the window would reach it in the middle of the upload.
    QCoreApplication::processEvents(m_dialog ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    return !m_cancelled;
}

void UploadProgress::hide() {
    if (!m_dialog) return;
    delete m_dialog;
    if (QApplication::overrideCursor()) QApplication::changeOverrideCursor(Qt::WaitCursor);
    m_running.invalidate();
}

}  // namespace pinforge
