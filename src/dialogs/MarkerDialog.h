#pragma once
// The marker editor ("Koordinaten verwalten...."): edits the markers and the page-wide marker options of
// the current configuration. Every edit of a marker goes straight into the list; the marker options are
// taken over only on "OK".

#include <QDialog>

#include "dialogs/Application.h"
#include "settings/ConfigurationModel.h"

namespace pinforge {

class MarkerDialog : public QDialog {
    Q_OBJECT
public:
    // `app` and `current` must outlive the dialog.
    MarkerDialog(Application& app, CurrentConfiguration& current, QWidget* parent = nullptr);

private:
    Application& m_app;
    CurrentConfiguration& m_current;
};

}  // namespace pinforge
