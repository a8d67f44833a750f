#include "dialogs/ImportProgressDialog.h"

#include <QApplication>
#include <QLocale>
#include <QProgressDialog>

namespace pinforge {
namespace {

// Events are handled at most this often: an import without addresses reports after every record.
constexpr int kEventIntervalMilliseconds = 30;

}  // namespace

ImportProgressDialog::~ImportProgressDialog() {
    hide();
}

void ImportProgressDialog::showDialog() {
    m_dialog = new QProgressDialog(m_window);
    m_dialog->setWindowTitle(QStringLiteral("velquist®-Pinforge"));
    m_dialog->setLabelText(QStringLiteral("Die Datensätze werden importiert ..."));
    m_dialog->setCancelButtonText(QStringLiteral("Abbrechen"));
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setMinimumDuration(0);
    m_dialog->setMinimumWidth(360);
    QObject::connect(m_dialog, &QProgressDialog::canceled, [this] { m_cancelled = true; });
    m_dialog->show();
}

bool ImportProgressDialog::report(std::size_t done, std::size_t total) {
    if (!m_running.isValid()) m_running.start();
    const bool last = done == total;
    if (!last && m_sinceEvents.isValid() && m_sinceEvents.elapsed() < kEventIntervalMilliseconds)
        return !m_cancelled;
    m_sinceEvents.start();

    if (!m_dialog && !m_cancelled && !last && m_running.elapsed() >= kShowAfterMilliseconds) showDialog();
    if (m_dialog) {
        // QProgressDialog counts in int; a scale of 1000 serves any number of records.
        m_dialog->setRange(0, total > 0 ? 1000 : 0);
        if (total > 0) m_dialog->setValue(static_cast<int>(std::min(done, total) * 1000 / total));
        const QLocale german(QLocale::German);
        m_dialog->setLabelText(QStringLiteral("Die Datensätze werden importiert ...\nDatensatz %1 von %2")
                                   .arg(german.toString(static_cast<qulonglong>(std::min(done + 1, total))),
                                        german.toString(static_cast<qulonglong>(total))));
    }
    // Without the modal progress dialog, input to the window would reach it in the middle of the import.
    QCoreApplication::processEvents(m_dialog ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    return !m_cancelled;
}

void ImportProgressDialog::hide() {
    if (!m_dialog) return;
    delete m_dialog;
    m_running.invalidate();
}

}  // namespace pinforge
