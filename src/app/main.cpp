// pinforge: the window program. Constructs the program-wide objects, runs the main window, and writes the
// settings file when the window has closed.

#include <QApplication>

#include "dialogs/MainDialog.h"
#include "dialogs/QtDesktop.h"
#include "settings/SettingsStore.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    std::unique_ptr<pinforge::SettingsStore> store =
        pinforge::SettingsStore::open(pinforge::SettingsLocation::standard());
    pinforge::QtDesktop desktop;

    pinforge::MainDialog dialog;
    desktop.setOwner(&dialog);
    dialog.exec();

    const pinforge::SaveResult saved = store->save();
    if (!saved.ok) desktop.showMessage(saved.error, pinforge::MessageIcon::Error);
    return 0;
}
