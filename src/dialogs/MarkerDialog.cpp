#include "dialogs/MarkerDialog.h"

#include "dialogs/QtDesktop.h"

namespace pinforge {

MarkerDialog::MarkerDialog(Application& app, CurrentConfiguration& current, QWidget* parent)
    : QDialog(parent), m_app(app), m_current(current) {
    setWindowTitle(toQString("Koordinaten verwalten"));
}

}  // namespace pinforge
