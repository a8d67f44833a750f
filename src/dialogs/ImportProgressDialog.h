#pragma once
// What the marker editor shows while a database import runs: a DelayedProgress whose report() is the
// import's progress callback (ImportRun::progress), with "Datensatz 3 von 10" and an "Abbrechen" that
// cancels the import, which then adds nothing. Addresses are asked of the geocoder at most once a second,
// so an import with addresses soon shows the dialog. The library's own link dialog comes before the first
// report, so the two never overlap.

#include <cstddef>

#include "dialogs/DelayedProgress.h"
#include "places/DatabaseImport.h"

namespace pinforge {

class ImportProgressDialog {
public:
    // Requires: window outlives the progress.
    explicit ImportProgressDialog(QWidget* window);

    // Records done of records in all; false once the user has pressed "Abbrechen". The last report (all
    // done) never brings the dialog up.
    bool report(std::size_t done, std::size_t total) { return m_progress.report(done, total, done == total); }
    // report() as the import takes it. Requires: the progress outlives the import.
    ImportProgress callback() {
        return [this](std::size_t done, std::size_t total) { return report(done, total); };
    }
    // Takes the dialog away (before the import's summary is shown).
    void hide() { m_progress.hide(); }
    bool cancelled() const { return m_progress.cancelled(); }

private:
    DelayedProgress m_progress;
};

}  // namespace pinforge
