#pragma once
// What the main window shows while a page is uploaded. report() is the FTP client's progress callback: it
// lets the window repaint, and once connecting or sending takes longer than a moment it shows a progress
// dialog over the window, modal to it, whose "Abbrechen" stops the transfer. Until that dialog shows, user
// input waits, so nothing can start a second generation or close the window in the middle of the first.

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <cstdint>

class QProgressDialog;
class QWidget;

namespace pinforge {

class UploadProgress {
public:
    // Requires: window outlives the progress.
    explicit UploadProgress(QWidget* window) : m_window(window) {}
    ~UploadProgress();
    UploadProgress(const UploadProgress&) = delete;
    UploadProgress& operator=(const UploadProgress&) = delete;

    // Bytes sent of the file being sent (both 0 while connecting or between files). False once the user
    // has pressed "Abbrechen".
    bool report(std::uint64_t sent, std::uint64_t total);
    // Takes the progress dialog away (before a message about the upload); the next report shows it again.
    void hide();
    bool cancelled() const { return m_cancelled; }

    // How long an upload runs before the progress dialog shows.
    static constexpr int kShowAfterMilliseconds = 400;

private:
    void showDialog();

    QWidget* m_window;
    QPointer<QProgressDialog> m_dialog;
    QElapsedTimer m_running;
    QElapsedTimer m_sinceEvents;
    bool m_cancelled = false;
};

}  // namespace pinforge
