// pinforge: the window program. Finds its folders, then builds the program-wide objects in the start-up
// order (the settings store, opened and loaded, with the sample copied on the first run; the empty marker
// list; the country index table with every slot closed; the unbound record database bridge) and runs the
// main window. When the window has closed (it saves the current configuration into the store), the
// settings file is written; the index files are closed and the record database library freed as their
// objects go.

#include <QApplication>
#include <memory>

#include "dialogs/Application.h"
#include "dialogs/MainDialog.h"
#include "dialogs/ProgramIcon.h"
#include "dialogs/QtDesktop.h"
#include "generator/CurlFtpClient.h"
#include "markers/MarkerList.h"
#include "places/CountryIndexTable.h"
#include "places/RecordDbBridge.h"
#include "platform/Environment.h"
#include "platform/Locations.h"
#include "settings/SettingsStore.h"

namespace {

using namespace pinforge;

// Writes the settings file; a failure is shown with its reason and may be retried. False when the file
// was not written.
bool saveSettings(SettingsStore& store, Desktop& desktop) {
    for (;;) {
        const SaveResult saved = store.save();
        if (saved.ok) return true;
        const std::string question =
            "Die Einstellungen konnten nicht gespeichert werden.\n" + saved.error + "\n\nNochmals versuchen?";
        if (!desktop.askYesNo(question, MessageIcon::Error)) return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setDesktopFileName(QStringLiteral("velquist-pinforge"));
    QApplication::setWindowIcon(programIcon());

    const Environment environment = Environment::ofProcess();
    const Locations locations = Locations::find({}, environment);
    const std::unique_ptr<SettingsStore> store =
        SettingsStore::open(SettingsLocation::of(locations, environment));
    MarkerList markers;
    CountryIndexTable countryIndexes;
    RecordDbBridge recordDb;
    QtDesktop desktop(locations);
    Application app{locations, *store, markers, countryIndexes, recordDb, desktop};

    {
        MainDialog window(app, CurlFtpClient::optionsFrom(environment));
        desktop.setOwner(&window);
        // Modal to nothing else, so the help window beside it stays usable.
        window.setWindowModality(Qt::WindowModal);
        window.exec();
        desktop.setOwner(nullptr);
    }
    return saveSettings(*store, desktop) ? 0 : 1;
}
