#include "dialogs/DelayedProgress.h"

#include <QApplication>
#include <QProgressDialog>
#include <algorithm>

namespace pinforge {
namespace {

// Events are handled at most this often: the work may report after every block or record.
constexpr int kEventIntervalMilliseconds = 30;
// QProgressDialog counts in int; this scale serves any amount.
constexpr int kScale = 1000;

}  // namespace

DelayedProgress::~DelayedProgress() {
    hide();
}

void DelayedProgress::showDialog() {
    m_dialog = new QProgressDialog(m_window);
    m_dialog->setWindowTitle(QStringLiteral("velquist®-Pinforge"));
    m_dialog->setCancelButtonText(QStringLiteral("Abbrechen"));
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setMinimumDuration(0);
    m_dialog->setMinimumWidth(360);
    QObject::connect(m_dialog, &QProgressDialog::canceled, [this] { m_cancelled = true; });
    m_dialog->show();
    if (const QCursor* cursor = QApplication::overrideCursor()) {
        m_cursorBefore = cursor->shape();
        QApplication::changeOverrideCursor(Qt::BusyCursor);
    }
}

bool DelayedProgress::report(std::uint64_t done, std::uint64_t total, bool last) {
    if (!m_running.isValid()) m_running.start();
    if (!last && m_sinceEvents.isValid() && m_sinceEvents.elapsed() < kEventIntervalMilliseconds)
        return !m_cancelled;
    m_sinceEvents.start();

    if (!m_dialog && !m_cancelled && !last && m_running.elapsed() >= kShowAfterMilliseconds) showDialog();
    if (m_dialog) {
        m_dialog->setRange(0, total > 0 ? kScale : 0);
        if (total > 0) m_dialog->setValue(static_cast<int>(std::min(done, total) * kScale / total));
        m_dialog->setLabelText(m_label(done, total));
    }
    // Without the modal progress dialog, input to the window would reach it in the middle of the work.
    QCoreApplication::processEvents(m_dialog ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    return !m_cancelled;
}

void DelayedProgress::hide() {
    if (!m_dialog) return;
    delete m_dialog;
    if (m_cursorBefore && QApplication::overrideCursor()) QApplication::changeOverrideCursor(*m_cursorBefore);
    m_cursorBefore.reset();
    m_running.invalidate();
}

}  // namespace pinforge
