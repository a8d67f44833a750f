#pragma once
// What the main window shows while a page is uploaded: a DelayedProgress whose report() is the FTP
// client's progress callback, with the kilobytes sent of the file being sent, and "Abbrechen" to stop the
// transfer.

#include <cstdint>

#include "dialogs/DelayedProgress.h"

namespace pinforge {

class UploadProgress {
public:
    // Requires: window outlives the progress.
    explicit UploadProgress(QWidget* window);

    // Bytes sent of the file being sent (both 0 while connecting or between files). False once the user
    // has pressed "Abbrechen".
    bool report(std::uint64_t sent, std::uint64_t total) { return m_progress.report(sent, total); }
    // Takes the progress dialog away (before a message about the upload); the next report shows it again.
    void hide() { m_progress.hide(); }
    bool cancelled() const { return m_progress.cancelled(); }

private:
    DelayedProgress m_progress;
};

}  // namespace pinforge
