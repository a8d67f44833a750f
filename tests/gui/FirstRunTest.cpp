// A newcomer's first session, through the window alone: the sample configuration is there, its title and
// zoom are changed, a new configuration is made in the manager, the window switches to it and back,
// "&Erzeugen" makes the page as configured, and the next start shows everything as it was left.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "GuiFixture.h"
#include "dialogs/ConfigManagerDialog.h"
#include "dialogs/MainDialog.h"

using namespace pinforge;
using namespace pinforge::testing;

namespace {

const QString kSample = QStringLiteral("Beispiel Heidelberg");

QStringList entries(const QComboBox* combo) {
    QStringList names;
    for (int i = 0; i < combo->count(); ++i) names << combo->itemText(i);
    return names;
}

}  // namespace

class FirstRunTest : public QObject {
    Q_OBJECT
private slots:
    void aFirstSessionAndTheNextStart() {
        GuiFixture f(PINFORGE_BUILD_PROGRAM_DIR "/beispiele/main.dat");
        QString markerCount;
        {
            MainDialog window(*f.app);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            auto* configs = control<QComboBox>(&window, "configCombo");
            QCOMPARE(configs->currentText(), kSample);
            QVERIFY(f.markers.count() > 0);
            markerCount = control<QLabel>(&window, "markerCountLabel")->text();

            auto* title = control<QLineEdit>(&window, "titleEdit");
            title->setFocus();
            title->selectAll();
            typeText(title, QStringLiteral("Mein Heidelberg"));
            auto* zoom = control<QComboBox>(&window, "zoomCombo");
            zoom->setFocus();
            while (zoom->currentIndex() != 15)
                QTest::keyClick(zoom, zoom->currentIndex() < 15 ? Qt::Key_Down : Qt::Key_Up);

            whenModal<ConfigManagerDialog>([](ConfigManagerDialog& manager) {
                QTest::mouseClick(control<QPushButton>(&manager, "newButton"), Qt::LeftButton);
                QTest::mouseClick(control<QPushButton>(&manager, "okButton"), Qt::LeftButton);
            });
            QTest::mouseClick(control<QPushButton>(&window, "manageConfigsButton"), Qt::LeftButton);
            QCOMPARE(entries(configs), QStringList({kSample, QStringLiteral("Neue Einstellung 1")}));
            QCOMPARE(configs->currentText(), QStringLiteral("Neue Einstellung 1"));
            QCOMPARE(title->text(), QStringLiteral("Meine Map"));

            configs->setCurrentIndex(0);
            QCOMPARE(title->text(), QStringLiteral("Mein Heidelberg"));
            QCOMPARE(zoom->currentText(), QStringLiteral("16 (Strassenkarte)"));
            QTest::mouseClick(control<QPushButton>(&window, "generateButton"), Qt::LeftButton);
            QCOMPARE(f.desktop.messages(), std::vector<std::string>{});
            const std::string page = readFile(f.settingsFolder.file("out.html"));
            QVERIFY(page.find("<title>Mein Heidelberg</title>") != std::string::npos);
            QVERIFY(page.find("window.pfCenterText), 16,") != std::string::npos);

            QTest::mouseClick(control<QPushButton>(&window, "quitButton"), Qt::LeftButton);
        }
        QVERIFY(f.store->save().ok);
        f.store.reset();  // the program ends, and the settings folder's lock with it

        // The next start reads the settings file the first one wrote.
        MarkerList markers;
        const std::unique_ptr<SettingsStore> store =
            SettingsStore::open(SettingsLocation{f.settingsFolder.path(), std::string()}, StoreAccess::Write)
                .store;
        QVERIFY(store);
        Application next{f.locations, *store, markers, f.countryIndexes, f.recordDb, f.desktop};
        MainDialog window(next);
        QCOMPARE(entries(control<QComboBox>(&window, "configCombo")),
                 QStringList({kSample, QStringLiteral("Neue Einstellung 1")}));
        QCOMPARE(control<QComboBox>(&window, "configCombo")->currentText(), kSample);
        QCOMPARE(control<QLineEdit>(&window, "titleEdit")->text(), QStringLiteral("Mein Heidelberg"));
        QCOMPARE(control<QComboBox>(&window, "zoomCombo")->currentText(),
                 QStringLiteral("16 (Strassenkarte)"));
        QCOMPARE(control<QLabel>(&window, "markerCountLabel")->text(), markerCount);
    }
};

QTEST_MAIN(FirstRunTest)
#include "FirstRunTest.moc"
