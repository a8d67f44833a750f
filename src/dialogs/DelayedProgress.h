#pragma once
// A progress dialog for long work that runs on the window's thread (an upload, an import). report() is the
// work's progress callback: it lets the window repaint, and once the work runs longer than a moment it
// shows a progress dialog over the window, modal to it, whose "Abbrechen" asks the work to stop. Until
// that dialog shows, user input waits, so nothing can start the work a second time or close the window in
// the middle of it. While the dialog shows, a busy cursor says that clicks are taken.

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class QProgressDialog;
class QWidget;

namespace pinforge {

class DelayedProgress {
public:
    // The dialog's text for `done` of `total` (total 0: the amount is not known yet).
    using Label = std::function<QString(std::uint64_t done, std::uint64_t total)>;

    // Requires: window outlives the progress.
    DelayedProgress(QWidget* window, Label label) : m_window(window), m_label(std::move(label)) {}
    ~DelayedProgress();
    DelayedProgress(const DelayedProgress&) = delete;
    DelayedProgress& operator=(const DelayedProgress&) = delete;

    // Reports `done` of `total`; false once the user has pressed "Abbrechen". A report marked `last` is
    // always handled and never brings the dialog up (the work has ended).
    bool report(std::uint64_t done, std::uint64_t total, bool last = false);
    // Takes the dialog away (before a message about the work); the next report may show it again.
    void hide();
    bool cancelled() const { return m_cancelled; }

    // How long the work runs before the dialog shows.
    static constexpr int kShowAfterMilliseconds = 400;

private:
    void showDialog();

    QWidget* m_window;
    Label m_label;
    QPointer<QProgressDialog> m_dialog;
    std::optional<Qt::CursorShape> m_cursorBefore;  // the work's cursor while the dialog shows
    QElapsedTimer m_running;
    QElapsedTimer m_sinceEvents;
    bool m_cancelled = false;
};

}  // namespace pinforge
