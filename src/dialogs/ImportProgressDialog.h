#pragma once
// What the marker editor shows while a database import runs: report() is the import's progress callback
// (ImportRun::progress). It lets the window repaint, and once the import takes longer than a moment
// (addresses are asked of the geocoder at most once a second) it shows a progress dialog over the
// window, modal to it, with "Datensatz 3 von 10" and an "Abbrechen" that cancels the import, which then
// adds nothing. The library's own link dialog comes before the first report, so the two never overlap.

#include <QElapsedTimer>
#include <QPointer>
#include <cstddef>

#include "places/DatabaseImport.h"

class QProgressDialog;
class QWidget;

namespace pinforge {

class ImportProgressDialog {
public:
    // Requires: window outlives the progress.
    explicit ImportProgressDialog(QWidget* window) : m_window(window) {}
    ~ImportProgressDialog();
    ImportProgressDialog(const ImportProgressDialog&) = delete;
    ImportProgressDialog& operator=(const ImportProgressDialog&) = delete;

    // Records done of records in all; false once the user has pressed "Abbrechen".
    bool report(std::size_t done, std::size_t total);
    // report() as the import takes it. Requires: the progress outlives the import.
    ImportProgress callback() {
        return [this](std::size_t done, std::size_t total) { return report(done, total); };
    }
    // Takes the dialog away (before the import's summary is shown).
    void hide();
    bool cancelled() const { return m_cancelled; }

    // How long an import runs before the progress dialog shows.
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
