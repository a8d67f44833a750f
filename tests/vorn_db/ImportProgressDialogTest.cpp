// The marker editor's progress dialog on a real import (the real vorn_db.so, a geocoding server of the
// test's own): it shows once the import takes a moment, counts the records, and its "Abbrechen" cancels
// an import that then adds nothing. Offscreen.

#include <QApplication>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "ImportFixture.h"
#include "LocalGeocoder.h"
#include "dialogs/ImportProgressDialog.h"

using namespace pinforge;
using namespace pinforge::testing;
using namespace std::chrono_literals;

class ImportProgressDialogTest : public QObject {
    Q_OBJECT

private slots:
    void cancellingAddsNothing();
    void aQuickImportShowsNoDialog();
};

namespace {

const std::vector<std::pair<std::string, std::string>> kLinks = {{"STREET",
                                                                  "Stra\xDF"
                                                                  "e"},
                                                                 {"CITY", "Ort"}};

}  // namespace

void ImportProgressDialogTest::cancellingAddsNothing() {
    ImportFixture fixture;
    fixture.markers.appendMarker(MarkerRecord{});
    const std::string csv = fixture.textSource("a.csv",
                                               "Stra\xDF"
                                               "e;Ort\nGraben 1;Wien\nGraben 2;Wien\nGraben 3;Wien\n");
    LocalGeocoder server({});
    GeocoderOptions options;
    options.server = server.url();
    options.minInterval = 60000ms;  // the second address waits: the dialog has time to show
    AddressGeocoder geocoder(options);

    QWidget window;
    window.resize(500, 300);
    window.show();
    ImportProgressDialog progress(&window);
    QString label;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = window.findChild<QProgressDialog*>();
        if (!dialog || !dialog->isVisible() || !label.isEmpty()) return;
        label = dialog->labelText();
        dialog->grab().save(QStringLiteral(PINFORGE_SCREENSHOT_DIR "/import_progress.png"));
        auto* cancel = dialog->findChild<QPushButton*>();
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QStringLiteral("Abbrechen"));
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    poll.start(20);
    const ImportSource source{csv, "", kLinks};
    const ImportOutcome outcome =
        importFromDatabase(fixture.bridge, fixture.indexes, fixture.markers, ImportStyle{}, fixture.desktop,
                           ImportRun{&source, &geocoder, progress.callback()});
    poll.stop();
    QCOMPARE(label, QStringLiteral("Die Datensätze werden importiert ...\nDatensatz 2 von 3"));
    QVERIFY(outcome.cancelled);
    QVERIFY(progress.cancelled());
    QCOMPARE(fixture.markers.count(), std::size_t{1});
    QCOMPARE(server.requests().size(), std::size_t{1});
}

void ImportProgressDialogTest::aQuickImportShowsNoDialog() {
    ImportFixture fixture;
    const std::string csv = fixture.textSource("b.csv",
                                               "Stra\xDF"
                                               "e;Ort\nGraben 1;Wien\n");
    QWidget window;
    window.show();
    ImportProgressDialog progress(&window);
    const ImportSource source{csv, "", kLinks};
    const ImportOutcome outcome =
        importFromDatabase(fixture.bridge, fixture.indexes, fixture.markers, ImportStyle{}, fixture.desktop,
                           ImportRun{&source, nullptr, progress.callback()});
    QVERIFY(outcome.imported);
    QCOMPARE(fixture.markers.count(), std::size_t{1});
    QVERIFY(!window.findChild<QProgressDialog*>());
}

QTEST_MAIN(ImportProgressDialogTest)
#include "ImportProgressDialogTest.moc"
