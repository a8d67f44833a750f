// The window program's settings file at start-up and at the end: what it says about a file it cannot read
// (completely), that it waits its turn with a box and gives up with a message, and that a run that may not
// save says so once instead of offering to try again.

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QtTest>
#include <chrono>
#include <filesystem>
#include <thread>

#include "TempFolder.h"
#include "dialogs/WindowSettings.h"
#include "support/RecordingDesktop.h"

using namespace pinforge;
using namespace pinforge::testing;
using namespace std::chrono_literals;

class WindowSettingsTest : public QObject {
    Q_OBJECT
private slots:
    void aFileThatCannotBeReadIsSaidAndTheEndSavesNothing() {
        TempFolder folder;
        std::filesystem::create_directory(folder.file("main.dat"));  // a folder in the file's place
        RecordingDesktop desktop;
        const auto store = openWindowSettings(SettingsLocation{folder.path(), {}}, desktop);
        QVERIFY(store);
        QCOMPARE(desktop.calls().size(), size_t(1));
        QCOMPARE(desktop.calls()[0].icon, MessageIcon::Error);
        QCOMPARE(desktop.messages()[0],
                 "Die Einstellungsdatei '" + folder.file("main.dat") +
                     "' konnte nicht gelesen werden (Es handelt sich um einen Ordner). Sie "
                     "bleibt unver\xE4ndert; in diesem Lauf wird nichts gespeichert.");

        desktop.clear();
        store->set("MAIN", "X", "1");
        QVERIFY(!saveWindowSettings(*store, desktop));
        QCOMPARE(desktop.calls().size(), size_t(1));  // said once; no "Nochmals versuchen?"
        QCOMPARE(desktop.calls()[0].kind, RecordingDesktop::Kind::Message);
        QVERIFY(std::filesystem::is_directory(folder.file("main.dat")));
    }

    void aDamagedFileIsSaidAsAWarningAndTheWindowStartsOnWhatWasRead() {
        TempFolder folder;
        writeFile(folder.file("main.dat"), "kein Einstellungsdatei-Inhalt, nur Text von 40 Zeichen");
        RecordingDesktop desktop;
        const auto store = openWindowSettings(SettingsLocation{folder.path(), {}}, desktop);
        QVERIFY(store);
        QCOMPARE(desktop.calls().size(), size_t(1));
        QCOMPARE(desktop.calls()[0].icon, MessageIcon::Exclamation);
        QVERIFY(desktop.messages()[0].find("Eine Kopie liegt unter '" + folder.file("main.dat.defekt") +
                                           "'.") != std::string::npos);
        desktop.clear();
        QVERIFY(saveWindowSettings(*store, desktop));
        QVERIFY(desktop.calls().empty());
    }

    void anotherProgramsTurnIsWaitedForWithABoxAndGivenUpWithAMessage() {
        TempFolder folder;
        LockAttempt other = SettingsLock::acquire(folder.path(), {});
        QVERIFY(other.lock && other.lock->holdsFile());
        RecordingDesktop desktop;

        bool boxShown = false;
        SettingsLock::Waiting briefly{
            20ms, 300ms, [&boxShown](const std::string&) {
                for (QWidget* widget : QApplication::topLevelWidgets()) {
                    if (!widget->isVisible() || widget->objectName() != "settingsWaitBox") continue;
                    boxShown = true;
                    QDir().mkpath(PINFORGE_SCREENSHOT_DIR);
                    widget->grab().save(PINFORGE_SCREENSHOT_DIR "/settings-wait.png");
                }
            }};
        QVERIFY(!openWindowSettings(SettingsLocation{folder.path(), {}}, desktop, briefly));
        QVERIFY(boxShown);
        QCOMPARE(desktop.calls().size(), size_t(1));
        QCOMPARE(desktop.calls()[0].icon, MessageIcon::Error);
        QVERIFY(desktop.messages()[0].find("wird von einem anderen Programm verwendet") != std::string::npos);

        // The turn comes while the box is up: the window starts, and the box is gone.
        desktop.clear();
        std::thread release([&other] {
            std::this_thread::sleep_for(200ms);
            other.lock.reset();
        });
        SettingsLock::Waiting patiently{20ms, 10s, {}};
        const auto store = openWindowSettings(SettingsLocation{folder.path(), {}}, desktop, patiently);
        release.join();
        QVERIFY(store);
        QVERIFY(desktop.calls().empty());
        for (QWidget* widget : QApplication::topLevelWidgets())
            QVERIFY(!(widget->isVisible() && widget->objectName() == "settingsWaitBox"));
    }
};

QTEST_MAIN(WindowSettingsTest)
#include "WindowSettingsTest.moc"
