// pinforge: the window program. Finds its folders, constructs the program-wide objects, runs the main
// window, and writes the settings file when the window has closed.

#include <QApplication>

#include "dialogs/MainDialog.h"
#include "dialogs/QtDesktop.h"
#include "platform/Environment.h"
#include "platform/Locations.h"
#include "settings/SettingsStore.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const pinforge::Environment environment = pinforge::Environment::ofProcess();
    const pinforge::Locations locations = pinforge::Locations::find({}, environment);
    std::unique_ptr<pinforge::SettingsStore> store =
        pinforge::SettingsStore::open(pinforge::SettingsLocation::of(locations, environment));
    pinforge::QtDesktop desktop(locations);

    pinforge::MainDialog dialog;
    desktop.setOwner(&dialog);
    dialog.exec();

    const pinforge::SaveResult saved = store->save();
    if (!saved.ok) desktop.showMessage(saved.error, pinforge::MessageIcon::Error);
    return 0;
}
