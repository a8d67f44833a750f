// The library's own dialog, driven as a user would through the real vorn_db.so: choose the source,
// check the proposed links, correct them after a rejection, or give up. Offscreen; every dialog the
// test opens is closed by the test.

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

#include "ImportFixture.h"

using namespace pinforge;
using namespace pinforge::testing;

namespace {

using Step = std::function<void(QDialog&)>;

// Runs the import with the dialog; each showing of the dialog is handed to the next step. A showing
// without a step left is cancelled, so no test can hang on an open dialog.
ImportOutcome runWithSteps(ImportFixture& fixture, std::vector<Step> steps, int* showings) {
    std::size_t next = 0;
    QDialog* handled = nullptr;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            handled = nullptr;
            return;
        }
        if (dialog == handled) return;  // this showing is being handled already
        handled = dialog;
        ++*showings;
        if (next < steps.size())
            steps[next++](*dialog);
        else
            dialog->reject();
        if (!dialog->isVisible()) handled = nullptr;
    });
    timer.start();
    const ImportOutcome outcome =
        importFromDatabase(fixture.bridge, fixture.indexes, fixture.markers, ImportStyle{}, fixture.desktop);
    timer.stop();
    return outcome;
}

QComboBox* link(QDialog& dialog, const char* field) {
    return dialog.findChild<QComboBox*>(QStringLiteral("link_") + QLatin1String(field));
}

void chooseSource(QDialog& dialog, const std::string& path) {
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("sourceEdit"));
    QVERIFY(edit);
    edit->setFocus();
    edit->setText(QString::fromStdString(path));
    // Enter loads the source and leaves the dialog open, so the proposed links can be checked.
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
}

void press(QDialog& dialog, QDialogButtonBox::StandardButton which) {
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    QVERIFY(buttons);
    buttons->button(which)->click();
}

}  // namespace

class LinkDialogTest : public QObject {
    Q_OBJECT

private slots:
    void correctsTheLinksAfterARejection() {
        ImportFixture fixture;
        QVERIFY(fixture.bridge.ready());
        const std::string csv = fixture.textSource("orte.csv", "Ort;Name\nWien;Stephansdom\n");
        int showings = 0;
        const ImportOutcome outcome =
            runWithSteps(fixture,
                         {[&](QDialog& dialog) {
                              chooseSource(dialog, csv);
                              QCOMPARE(link(dialog, "CITY")->currentText(), QStringLiteral("Ort"));
                              QCOMPARE(link(dialog, "DESCRIPTION")->currentText(), QStringLiteral("Name"));
                              QCOMPARE(link(dialog, "LATLNG")->currentIndex(), 0);
                              link(dialog, "CITY")->setCurrentIndex(0);
                              press(dialog, QDialogButtonBox::Ok);
                          },
                          [&](QDialog& dialog) {
                              // Shown again as the user left it.
                              QCOMPARE(link(dialog, "CITY")->currentIndex(), 0);
                              QCOMPARE(link(dialog, "DESCRIPTION")->currentText(), QStringLiteral("Name"));
                              link(dialog, "CITY")->setCurrentIndex(1);
                              press(dialog, QDialogButtonBox::Ok);
                          }},
                         &showings);
        QCOMPARE(showings, 2);
        QVERIFY(outcome.imported);
        QCOMPARE(fixture.desktop.messages(),
                 std::vector<std::string>{"Es mu\xDF mindestens das Datenfeld 'LATLNG' oder das Datenfeld "
                                          "'CITY' verkn\xFCpft werden!"});
        QCOMPARE(fixture.markers.count(), std::size_t{1});
        QCOMPARE(fixture.markers.at(0).KOORD, std::string(ImportFixture::kWien));
        QCOMPARE(fixture.markers.at(0).INTERNAL_DESCRIPTION, std::string("Stephansdom"));
    }

    void givingUpImportsNothing() {
        ImportFixture fixture;
        fixture.markers.appendMarker(MarkerRecord{});
        int showings = 0;
        const ImportOutcome outcome =
            runWithSteps(fixture, {[&](QDialog& dialog) {
                             // Without a source the dialog stays open and says why.
                             press(dialog, QDialogButtonBox::Ok);
                             QVERIFY(dialog.isVisible());
                             QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("statusLabel"))->text(),
                                      QString::fromUtf8("Bitte w\u00E4hlen Sie zuerst eine Datenquelle."));
                             press(dialog, QDialogButtonBox::Cancel);
                         }},
                         &showings);
        QCOMPARE(showings, 1);
        QVERIFY(!outcome.imported);
        QVERIFY(fixture.desktop.calls().empty());
        QCOMPARE(fixture.markers.count(), std::size_t{1});
    }

    void offersTheTablesOfAnSqliteDatabase() {
        ImportFixture fixture;
        const std::string path = fixture.folder.file("orte.db");
        QVERIFY(createSqlite(path,
                             "CREATE TABLE aaa (x TEXT);"
                             "CREATE TABLE orte (ort TEXT, koordinate TEXT);"
                             "INSERT INTO orte VALUES ('Graz', '47.07,15.44');"));
        int showings = 0;
        const ImportOutcome outcome =
            runWithSteps(fixture, {[&](QDialog& dialog) {
                             chooseSource(dialog, path);
                             auto* tables = dialog.findChild<QComboBox*>(QStringLiteral("tableCombo"));
                             QCOMPARE(tables->count(), 2);
                             QCOMPARE(tables->itemText(0), QStringLiteral("aaa"));
                             QCOMPARE(link(dialog, "LATLNG")->count(), 2);  // "(nicht verknüpft)" and x
                             tables->setCurrentIndex(1);
                             QCOMPARE(link(dialog, "LATLNG")->currentText(), QStringLiteral("koordinate"));
                             QCOMPARE(link(dialog, "CITY")->currentText(), QStringLiteral("ort"));
                             press(dialog, QDialogButtonBox::Ok);
                         }},
                         &showings);
        QVERIFY(outcome.imported);
        QCOMPARE(fixture.markers.count(), std::size_t{1});
        QCOMPARE(fixture.markers.at(0).KOORD, std::string("47.07,15.44"));
    }

    void offersTheSheetsOfASpreadsheet() {
        ImportFixture fixture;
        const std::string path = std::string(PINFORGE_TEST_DATA) + "/vorn_db/geschaefte.xlsx";
        int showings = 0;
        const ImportOutcome outcome = runWithSteps(
            fixture, {[&](QDialog& dialog) {
                chooseSource(dialog, path);
                auto* sheets = dialog.findChild<QComboBox*>(QStringLiteral("tableCombo"));
                QCOMPARE(sheets->count(), 2);
                QCOMPARE(sheets->itemText(0), QString::fromUtf8("Gesch\u00E4fte"));
                // The address columns, by their German names.
                QCOMPARE(link(dialog, "STREET")->currentText(), QString::fromUtf8("Stra\u00DFe"));
                QCOMPARE(link(dialog, "POSTCODE")->currentText(), QStringLiteral("PLZ"));
                QCOMPARE(link(dialog, "CITY")->currentText(), QStringLiteral("Ort"));
                QCOMPARE(link(dialog, "DESCRIPTION")->currentText(), QStringLiteral("Name"));
                dialog.grab().save(QStringLiteral(PINFORGE_SCREENSHOT_DIR "/link_dialog_sheet.png"));
                sheets->setCurrentIndex(1);
                QCOMPARE(link(dialog, "LATLNG")->currentText(), QStringLiteral("Koordinate"));
                press(dialog, QDialogButtonBox::Ok);
            }},
            &showings);
        QVERIFY(outcome.imported);
        QCOMPARE(fixture.markers.count(), std::size_t{2});
        QCOMPARE(fixture.markers.at(0).KOORD, std::string("49.4121,8.7101"));
    }
};

QTEST_MAIN(LinkDialogTest)
#include "LinkDialogTest.moc"
