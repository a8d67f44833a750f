// pinforge: the window program. Finds its folders, then builds the program-wide objects in the start-up
// order (the settings store, opened for writing and loaded, the sample standing in on the first run; the
// empty marker list; the country index table with every slot closed; the unbound record database bridge)
// and runs the main window. The store holds the settings folder's lock for the whole run, so a command
// line that wants to write waits its turn; a settings file that could not be read (completely) is said
// before the window opens, which then starts on what could be read. When the window has closed (it saves
// the current configuration into the store), the settings file is written; the index files are closed
// and the record database library freed as their objects go.

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

#include "dialogs/Application.h"
#include "dialogs/MainDialog.h"
#include "dialogs/ProgramIcon.h"
#include "dialogs/QtDesktop.h"
#include "dialogs/WindowSettings.h"
#include "generator/CurlFtpClient.h"
#include "markers/MarkerList.h"
#include "places/CountryIndexTable.h"
#include "places/RecordDbBridge.h"
#include "platform/Environment.h"
#include "platform/Locations.h"
#include "settings/SettingsStore.h"

int main(int argc, char** argv) {
    using namespace pinforge;
    QApplication application(argc, argv);
    QApplication::setDesktopFileName(QStringLiteral("velquist-pinforge"));
    QApplication::setWindowIcon(programIcon());
    // Qt's own texts (the standard buttons, the colour and file choosers, the text fields' menus) in German,
    // like everything else of the window.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    const Environment environment = Environment::ofProcess();
    const Locations locations = Locations::find({}, environment);
    QtDesktop desktop(locations);
    const std::unique_ptr<SettingsStore> store =
        openWindowSettings(SettingsLocation::of(locations, environment), desktop);
    if (!store) return 1;
    MarkerList markers;
    CountryIndexTable countryIndexes;
    RecordDbBridge recordDb;
    Application app{locations, *store, markers, countryIndexes, recordDb, desktop};

    {
        MainDialog window(app, CurlFtpClient::optionsFrom(environment));
        desktop.setOwner(&window);
        // Modal to nothing else, so the help window beside it stays usable.
        window.setWindowModality(Qt::WindowModal);
        window.exec();
        desktop.setOwner(nullptr);
    }
    return saveWindowSettings(*store, desktop) ? 0 : 1;
}
