#include "dialogs/MainDialog.h"

#include "dialogs/QtDesktop.h"

namespace pinforge {

MainDialog::MainDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(toQString("velquist\xAE-Pinforge Version 1.0"));
    resize(850, 700);
}

}  // namespace pinforge
