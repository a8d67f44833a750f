// The configuration manager, driven through its controls on a main window: naming, copying, renaming,
// deleting with its question, the clean-up at closing, help, and the main window's list afterwards.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <set>

#include "GuiFixture.h"
#include "dialogs/ConfigManagerDialog.h"
#include "dialogs/MainDialog.h"
#include "dialogs/QtDesktop.h"

using namespace pinforge;
using namespace pinforge::testing;

namespace {

QStringList entries(const QComboBox* combo) {
    QStringList names;
    for (int i = 0; i < combo->count(); ++i) names << combo->itemText(i);
    return names;
}

void press(QWidget* dialog, const char* button) {
    QTest::mouseClick(control<QPushButton>(dialog, button), Qt::LeftButton);
}

// The configuration names that own at least one section, exactly as stored.
std::set<std::string> sectionOwners(const SettingsStore& store) {
    std::set<std::string> owners;
    for (std::size_t i = 0; i < store.count(); ++i) {
        const std::string section(store.entryAt(i).section());
        for (const std::string prefix : {"MAIN_", "FTP_", "MARKER_"})
            if (section.starts_with(prefix)) owners.insert(section.substr(prefix.size()));
    }
    return owners;
}

}  // namespace

class ConfigManagerDialogTest : public QObject {
    Q_OBJECT
private slots:
    void neuTakesTheFirstFreeNumberIgnoringCase() {
        GuiFixture f;
        f.storeList({"Neue Einstellung 1", "neue einstellung 3", "Neue Einstellung 4"}, "Neue Einstellung 1");
        MainDialog main(*f.app);
        ConfigManagerDialog manager(main, f.desktop);
        press(&manager, "newButton");
        auto* names = control<QComboBox>(&manager, "nameCombo");
        QCOMPARE(names->currentText(), QStringLiteral("Neue Einstellung 2"));
        QCOMPARE(control<QLineEdit>(&manager, "nameEdit")->text(), QStringLiteral("Neue Einstellung 2"));
        QCOMPARE(main.session().currentName(), "Neue Einstellung 2");
        press(&manager, "newButton");
        QCOMPARE(names->currentText(), QStringLiteral("Neue Einstellung 5"));
    }

    void copiesCarryEverySettingAndMarker() {
        GuiFixture f;
        f.storeList({"Berlin"}, "Berlin");
        {
            MainDialog main(*f.app);
            control<QLineEdit>(&main, "titleEdit")->setText(QStringLiteral("Spree"));
            MarkerRecord marker;
            marker.KOORD = "52.52,13.40";
            f.markers.appendMarker(marker);
            (void)main.session().saveCurrent();  // as the main window does before it opens the manager
            ConfigManagerDialog manager(main, f.desktop);
            press(&manager, "copyButton");
            auto* names = control<QComboBox>(&manager, "nameCombo");
            names->setCurrentIndex(names->findText(QStringLiteral("Berlin")));
            press(&manager, "copyButton");
            QCOMPARE(entries(names), QStringList({"Berlin", "Kopie [1] von Berlin", "Kopie [2] von Berlin"}));
            QCOMPARE(names->currentText(), QStringLiteral("Kopie [2] von Berlin"));
            manager.accept();
        }
        for (const std::string name : {"Kopie [1] von Berlin", "Kopie [2] von Berlin"}) {
            QCOMPARE(f.stored("MAIN_" + name, "TITLE"), "Spree");
            QCOMPARE(f.stored("MARKER_" + name, "NUMITEMS"), "1");
            QCOMPARE(f.stored("MAIN_" + name, "ITEM1_KOORD"), "52.52,13.40");
        }
    }

    void renamingThroughTheMainWindowLeavesOnlyTheNewNamesSections() {
        GuiFixture f;
        f.storeList({"Berlin", "K\xF6ln"}, "Berlin");
        f.store->set("MAIN_berlin", "TITLE", "anders geschrieben");
        MainDialog main(*f.app);
        control<QLineEdit>(&main, "titleEdit")->setText(QStringLiteral("Hauptstadt"));
        whenModal<ConfigManagerDialog>([&f](ConfigManagerDialog& manager) {
            auto* name = control<QLineEdit>(&manager, "nameEdit");
            QCOMPARE(name->text(), QStringLiteral("Berlin"));
            name->selectAll();
            typeText(name, QStringLiteral("Hamburg"));
            press(&manager, "renameButton");
            QCOMPARE(entries(control<QComboBox>(&manager, "nameCombo")), QStringList({"Hamburg", "Köln"}));
            // A name another entry has would overwrite that configuration: refused with a message.
            name->selectAll();
            typeText(name, QString::fromUtf8("Köln"));
            press(&manager, "renameButton");
            QCOMPARE(f.desktop.messages().size(), std::size_t{1});
            press(&manager, "okButton");
        });
        press(&main, "manageConfigsButton");

        QCOMPARE(entries(control<QComboBox>(&main, "configCombo")), QStringList({"Hamburg", "Köln"}));
        QCOMPARE(control<QComboBox>(&main, "configCombo")->currentText(), QStringLiteral("Hamburg"));
        QCOMPARE(control<QLineEdit>(&main, "titleEdit")->text(), QStringLiteral("Hauptstadt"));
        // "Köln" was never loaded, so it has no sections yet; "berlin" goes with "Berlin".
        QCOMPARE(sectionOwners(*f.store), (std::set<std::string>{"Hamburg"}));
        QCOMPARE(f.stored("MAIN", "NUM_CONFIGS"), "2");
        QCOMPARE(f.stored("MAIN", "DEFAULT_CONFIG"), "Hamburg");
    }

    void enterInTheNameFieldRenamesAndOtherwiseCloses() {
        GuiFixture f;
        f.storeList({"Berlin"}, "Berlin");
        MainDialog main(*f.app);
        ConfigManagerDialog manager(main, f.desktop);
        manager.show();
        QVERIFY(QTest::qWaitForWindowExposed(&manager));
        auto* name = control<QLineEdit>(&manager, "nameEdit");
        name->setFocus();
        name->selectAll();
        typeText(name, QStringLiteral("Potsdam"));
        QTest::keyClick(name, Qt::Key_Return);
        QVERIFY(manager.isVisible());
        QCOMPARE(entries(control<QComboBox>(&manager, "nameCombo")), QStringList({"Potsdam"}));
        // With the selected name in the field, Enter means OK.
        QTest::keyClick(name, Qt::Key_Return);
        QVERIFY(!manager.isVisible());
        QCOMPARE(f.stored("MAIN", "CONFIG_NAME_0"), "Potsdam");
    }

    void deletingAsksFirstAndAnEmptyListStartsAfresh() {
        GuiFixture f;
        f.storeList({"A", "B"}, "A");
        MainDialog main(*f.app);
        control<QLineEdit>(&main, "titleEdit")->setText(QStringLiteral("Titel von A"));
        {
            ConfigManagerDialog manager(main, f.desktop);
            auto* names = control<QComboBox>(&manager, "nameCombo");
            f.desktop.queueAnswer(false);
            press(&manager, "deleteButton");
            QCOMPARE(entries(names), QStringList({"A", "B"}));
            f.desktop.queueAnswer(true);
            f.desktop.queueAnswer(true);
            press(&manager, "deleteButton");
            press(&manager, "deleteButton");
            QCOMPARE(names->count(), 0);
            // Without a selection the buttons do nothing and ask nothing.
            press(&manager, "deleteButton");
            press(&manager, "copyButton");
            press(&manager, "renameButton");
            QCOMPARE(f.desktop.texts(RecordingDesktop::Kind::Question),
                     std::vector<std::string>(3, "Wollen Sie den Eintrag wirklich l\xF6schen?"));
            QCOMPARE(f.desktop.calls()[0].icon, MessageIcon::Information);
            manager.reject();
        }
        main.fillConfigurationList();
        QCOMPARE(entries(control<QComboBox>(&main, "configCombo")), QStringList({"Neue Einstellung"}));
        QCOMPARE(control<QLineEdit>(&main, "titleEdit")->text(), QStringLiteral("Meine Map"));
        QCOMPARE(sectionOwners(*f.store), (std::set<std::string>{"Neue Einstellung"}));
    }

    void helpOpensTheManagersTopic() {
        GuiFixture f;
        MainDialog main(*f.app);
        ConfigManagerDialog manager(main, f.desktop);
        press(&manager, "helpButton");
        QCOMPARE(f.desktop.calls().back().kind, RecordingDesktop::Kind::Help);
        QCOMPARE(f.desktop.calls().back().contextId, 1510);
        manager.show();
        QVERIFY(QTest::qWaitForWindowExposed(&manager));
        manager.grab().save(screenshotPath(QStringLiteral("config-manager")));
        manager.accept();
    }
};

QTEST_MAIN(ConfigManagerDialogTest)
#include "ConfigManagerDialogTest.moc"
