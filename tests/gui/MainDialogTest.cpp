// The main window: what it shows of a configuration, switching configurations, the exchange's size rule,
// the route-panel rule, closing, "&Erzeugen", the web and help commands, and how it looks.

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>
#include <QtTest>

#include "GuiFixture.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/MainDialog.h"
#include "dialogs/QtDesktop.h"
#include "markers/NumberField.h"

using namespace pinforge;
using namespace pinforge::testing;

namespace {

QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

void retype(QWidget* field, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(field);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    typeText(edit, text);
}

MarkerRecord marker(const std::string& coordinate) {
    MarkerRecord record;
    record.KOORD = coordinate;
    return record;
}

}  // namespace

class MainDialogTest : public QObject {
    Q_OBJECT
private slots:
    void anEmptyStoreShowsTheFirstConfigurationWithItsDefaults() {
        GuiFixture f;
        MainDialog dialog(*f.app);
        QCOMPARE(dialog.windowTitle(), utf8("velquist®-Pinforge Version 1.0"));
        auto* configs = control<QComboBox>(&dialog, "configCombo");
        QCOMPARE(configs->count(), 1);
        QCOMPARE(configs->currentText(), utf8("Neue Einstellung"));
        QCOMPARE(f.stored("MAIN", "DEFAULT_CONFIG"), "Neue Einstellung");
        QCOMPARE(control<QLineEdit>(&dialog, "titleEdit")->text(), utf8("Meine Map"));
        QCOMPARE(control<QLineEdit>(&dialog, "widthEdit")->text(), utf8("600"));
        QCOMPARE(control<QComboBox>(&dialog, "zoomCombo")->currentText(), utf8("14 (Stadtbezirk)"));
        QVERIFY(control<QRadioButton>(&dialog, "mapRadio")->isChecked());
        QVERIFY(control<QRadioButton>(&dialog, "smallCtrlRadio")->isChecked());
        QCOMPARE(control<QComboBox>(&dialog, "languageCombo")->currentIndex(), 0);
        QCOMPARE(control<QComboBox>(&dialog, "languageCombo")->currentText(), QString());
        QCOMPARE(control<QLabel>(&dialog, "markerCountLabel")->text(), utf8("Keine Markierungen"));
        QVERIFY(control<QCheckBox>(&dialog, "ftpCheck")->isChecked());
        QVERIFY(!control<QCheckBox>(&dialog, "routePanelCheck")->isChecked());
        QCOMPARE(control<QPlainTextEdit>(&dialog, "headerEdit")->toPlainText(),
                 utf8("<div id='header'>\n<b>Dies ist meine erste Map:</b>\n</div>\n<br>"));
        QCOMPARE(control<QLineEdit>(&dialog, "iframeEdit")->text(),
                 QString::fromStdString(f.locations.templateFolder() + "iframe_beispiel.html"));
        QVERIFY(f.desktop.calls().empty());
    }

    void switchingAwayAndBackShowsTheConfigurationAsItWasLeft() {
        GuiFixture f;
        f.storeList({"A", "B"}, "A");
        MainDialog dialog(*f.app);
        auto* configs = control<QComboBox>(&dialog, "configCombo");
        QCOMPARE(configs->currentText(), utf8("A"));

        retype(control<QLineEdit>(&dialog, "titleEdit"), utf8("Städte am Neckar"));
        click(control<QRadioButton>(&dialog, "terrainRadio"));
        control<QComboBox>(&dialog, "zoomCombo")->setCurrentIndex(4);
        auto* header = control<QPlainTextEdit>(&dialog, "headerEdit");
        header->setFocus();
        header->selectAll();
        typeText(header, utf8("Zeile 1"));
        QTest::keyClick(header, Qt::Key_Return);
        typeText(header, utf8("Zeile 2"));
        f.markers.appendMarker(marker("49.4,8.7"));
        f.markers.appendMarker(marker("49.0,8.4"));

        configs->setFocus();
        QTest::keyClick(configs, Qt::Key_Down);
        QCOMPARE(configs->currentText(), utf8("B"));
        QCOMPARE(control<QLineEdit>(&dialog, "titleEdit")->text(), utf8("Meine Map"));
        QCOMPARE(f.markers.count(), std::size_t{0});
        QCOMPARE(f.stored("MAIN", "DEFAULT_CONFIG"), "B");

        QTest::keyClick(configs, Qt::Key_Up);
        QCOMPARE(control<QLineEdit>(&dialog, "titleEdit")->text(), utf8("Städte am Neckar"));
        QVERIFY(control<QRadioButton>(&dialog, "terrainRadio")->isChecked());
        QCOMPARE(control<QComboBox>(&dialog, "zoomCombo")->currentIndex(), 4);
        QCOMPARE(header->toPlainText(), utf8("Zeile 1\nZeile 2"));
        QCOMPARE(f.stored("MAIN_A", "HEADERTEXT"), "Zeile 1\r\nZeile 2");
        QCOMPARE(f.markers.count(), std::size_t{2});
        QCOMPARE(f.markers.records()[1].KOORD, "49.0,8.4");
        QCOMPARE(control<QLabel>(&dialog, "markerCountLabel")->text(), utf8("2 Markierungen"));
        QVERIFY(f.desktop.calls().empty());
    }

    void theLanguageListIsSortedAndSelectsTheStoredCodeExactly_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("saved");
        QTest::newRow("listed code") << "sv"
                                     << "Swedisch"
                                     << "sv";
        QTest::newRow("unknown code") << "xx"
                                      << ""
                                      << "";
        QTest::newRow("other case") << "SV"
                                    << ""
                                    << "";
    }
    void theLanguageListIsSortedAndSelectsTheStoredCodeExactly() {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, saved);
        GuiFixture f;
        f.storeList({"A"}, "A");
        f.store->set("MAIN_A", "LANGUAGE_CODE", stored.toStdString());
        MainDialog dialog(*f.app);
        auto* languages = control<QComboBox>(&dialog, "languageCombo");
        QStringList names;
        for (int i = 0; i < languages->count(); ++i) names << languages->itemText(i);
        QCOMPARE(names,
                 QStringList({"", "Baskisch", utf8("Dänisch"), "Deutsch", "Dutch", "Englisch", "Finnisch",
                              utf8("Französisch"), "Galizisch", "Italienisch", "Japanisch", "Katalanisch",
                              "Norwegisch", "Norwegisch Nynorsk", "Russisch", "Spanisch", "Swedisch"}));
        QCOMPARE(languages->currentText(), shown);
        dialog.reject();
        QCOMPARE(QString::fromStdString(f.stored("MAIN_A", "LANGUAGE_CODE")), saved);
    }

    void aBadSizeIsReportedOnceAndStopsTheExchangeAtItsField_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("out of range") << "40000"
                                      << "Geben Sie bitte eine ganze Zahl zwischen 0 und 32000 ein.";
        QTest::newRow("not a number") << "12px"
                                      << "Geben Sie bitte eine positive ganze Zahl ein.";
    }
    void aBadSizeIsReportedOnceAndStopsTheExchangeAtItsField() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        GuiFixture f;
        f.storeList({"A", "B"}, "A");
        MainDialog dialog(*f.app);
        retype(control<QLineEdit>(&dialog, "titleEdit"), "Vorher");
        retype(control<QLineEdit>(&dialog, "widthEdit"), typed);
        retype(control<QLineEdit>(&dialog, "heightEdit"), "300");
        retype(control<QLineEdit>(&dialog, "serverEdit"), "ftp.anders.example");

        control<QComboBox>(&dialog, "configCombo")->setCurrentIndex(1);
        QCOMPARE(f.desktop.messages(), std::vector<std::string>{message.toStdString()});
        QCOMPARE(f.desktop.calls()[0].icon, MessageIcon::Exclamation);
        QCOMPARE(f.stored("MAIN_A", "TITLE"), "Vorher");
        QCOMPARE(f.stored("MAIN_A", "WIDTH"), "600");
        QCOMPARE(f.stored("MAIN_A", "HEIGHT"), "600");
        QCOMPARE(f.stored("FTP_A", "SERVER"), "ftp.example.com");
        QCOMPARE(control<QComboBox>(&dialog, "configCombo")->currentText(), utf8("B"));
    }

    void routePanelSetsWaypointsButNotTheOtherWayRound() {
        GuiFixture f;
        MainDialog dialog(*f.app);
        auto* routePanel = control<QCheckBox>(&dialog, "routePanelCheck");
        auto* waypoints = control<QCheckBox>(&dialog, "waypointsCheck");
        click(routePanel);
        QVERIFY(routePanel->isChecked() && waypoints->isChecked());
        click(routePanel);
        QVERIFY(!routePanel->isChecked() && !waypoints->isChecked());
        click(waypoints);
        QVERIFY(waypoints->isChecked() && !routePanel->isChecked());
    }

    void everyWayOfClosingSavesIntoTheStore_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("Escape") << 0;
        QTest::newRow("Beenden") << 1;
        QTest::newRow("close box") << 2;
    }
    void everyWayOfClosingSavesIntoTheStore() {
        QFETCH(int, way);
        GuiFixture f;
        MainDialog dialog(*f.app);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        retype(control<QLineEdit>(&dialog, "titleEdit"), utf8("Zuletzt getippt"));
        f.markers.appendMarker(marker("1,2"));
        if (way == 0) QTest::keyClick(control<QLineEdit>(&dialog, "titleEdit"), Qt::Key_Escape);
        if (way == 1) QTest::mouseClick(control<QPushButton>(&dialog, "quitButton"), Qt::LeftButton);
        if (way == 2) dialog.close();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(f.stored("MAIN_Neue Einstellung", "TITLE"), "Zuletzt getippt");
        QCOMPARE(f.stored("MARKER_Neue Einstellung", "NUMITEMS"), "1");
        // The file is the program's end to write.
        QVERIFY(!QFile::exists(QString::fromStdString(f.settingsFolder.file("main.dat"))));
    }

    void enterGeneratesThePageWithTheEditedTitleAndKeepsTheWindowOpen() {
        GuiFixture f;
        MainDialog dialog(*f.app);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        click(control<QCheckBox>(&dialog, "ftpCheck"));  // no upload
        retype(control<QLineEdit>(&dialog, "titleEdit"), utf8("Wanderung über die Alb"));
        QTest::keyClick(control<QLineEdit>(&dialog, "titleEdit"), Qt::Key_Return);

        QVERIFY(dialog.isVisible());
        QCOMPARE(f.desktop.messages(), std::vector<std::string>{});
        QCOMPARE(f.desktop.busyScopesOpened(), 1);
        const std::string page = readFile(f.settingsFolder.file("out.html"));
        QVERIFY(page.find("<title>Wanderung \xFC"
                          "ber die Alb</title>") != std::string::npos);
        QVERIFY(QFile::exists(QString::fromStdString(f.settingsFolder.file("main.dat"))));
        QVERIFY(control<QLabel>(&dialog, "statusLabel")->text().contains(QStringLiteral("out.html")));
        QCOMPARE(f.stored("MAIN_Neue Einstellung", "TITLE"),
                 "Wanderung \xFC"
                 "ber die Alb");
    }

    void theMnemonicsMoveToTheirFieldsAndPressTheirButtons() {
        GuiFixture f;
        MainDialog dialog(*f.app);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QApplication::setActiveWindow(&dialog);
        QTest::keyClick(&dialog, Qt::Key_T, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), control<QWidget>(&dialog, "titleEdit"));
        QTest::keyClick(&dialog, Qt::Key_L, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), control<QWidget>(&dialog, "urlEdit"));
        QTest::keyClick(&dialog, Qt::Key_H, Qt::AltModifier);
        QTRY_COMPARE(f.desktop.calls().size(), std::size_t{1});  // a mnemonic clicks after a moment
        QCOMPARE(f.desktop.calls()[0].contextId, 1490);
    }

    void storedTextsSurviveShowingAndSaving() {
        GuiFixture f;
        const std::string title(40000, 'T');  // longer than a line edit takes by default
        f.store->set("MAIN_Neue Einstellung", "TITLE", title);
        f.store->set("MAIN_Neue Einstellung", "HEADERTEXT",
                     "<b>Gr\xFC\xDF"
                     "e</b>\r\n1\xA0km");
        MainDialog dialog(*f.app);
        auto* header = control<QPlainTextEdit>(&dialog, "headerEdit");
        header->setFocus();
        header->moveCursor(QTextCursor::End);
        typeText(header, QStringLiteral("!"));
        dialog.reject();
        QCOMPARE(f.stored("MAIN_Neue Einstellung", "TITLE").size(), title.size());
        // An edited multi-line text keeps its line breaks as CR LF and its non-breaking space.
        QCOMPARE(f.stored("MAIN_Neue Einstellung", "HEADERTEXT"),
                 "<b>Gr\xFC\xDF"
                 "e</b>\r\n1\xA0km!");
    }

    void theButtonBesideTheIframeFieldChoosesTheFile() {
        GuiFixture f;
        TempFolder pages;
        const QString chosen = QString::fromStdString(pages.file("meine-seite.html"));
        QFile(chosen).open(QIODevice::WriteOnly);
        MainDialog dialog(*f.app);
        // The chooser opens where the field points (a folder here, so that nothing is preselected).
        control<QLineEdit>(&dialog, "iframeEdit")->setText(QString::fromStdString(pages.path()));
        QString openedIn;
        whenModal<QFileDialog>([&openedIn](QFileDialog& chooser) {
            openedIn = chooser.directory().absolutePath();
            // The name typed into the chooser's name field, then "Öffnen".
            chooser.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                ->setText(QStringLiteral("meine-seite.html"));
            static_cast<QDialog&>(chooser).done(QDialog::Accepted);
        });
        QTest::mouseClick(control<QToolButton>(&dialog, "iframeBrowseButton"), Qt::LeftButton);
        QCOMPARE(openedIn + QLatin1Char('/'), QString::fromStdString(pages.path()));
        QCOMPARE(control<QLineEdit>(&dialog, "iframeEdit")->text(), chosen);
        dialog.reject();
        QCOMPARE(QString::fromStdString(f.stored("FTP_Neue Einstellung", "IFRAME_TEMPLATE")), chosen);
    }

    void theCommandsReachTheDesktop() {
        GuiFixture f;
        MainDialog dialog(*f.app);
        QTest::mouseClick(control<QPushButton>(&dialog, "helpButton"), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>(&dialog, "updateButton"), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>(&dialog, "keyButton"), Qt::LeftButton);
        const auto& calls = f.desktop.calls();
        QCOMPARE(calls.size(), std::size_t{3});
        QCOMPARE(calls[0].kind, RecordingDesktop::Kind::Help);
        QCOMPARE(calls[0].contextId, 1490);
        QCOMPARE(calls[1].kind, RecordingDesktop::Kind::OpenUrl);
        QVERIFY(calls[1].text.starts_with("https://"));
        // No key is needed any more: the window says so instead of opening a sign-up page.
        QCOMPARE(calls[2].kind, RecordingDesktop::Kind::Message);
        QVERIFY(calls[2].text.starts_with("Ein API-Key wird nicht mehr ben\xF6tigt."));
    }

    void theAboutBoxShowsIconVersionAndAttribution() {
        GuiFixture f;
        MainDialog dialog(*f.app);
        whenModal<AboutDialog>([](AboutDialog& about) {
            QCOMPARE(about.windowTitle(), utf8("Info über velquist®-Pinforge"));
            QVERIFY(control<QLabel>(&about, "versionLabel")
                        ->text()
                        .contains(utf8("velquist®-Pinforge Version 1.0")));
            QVERIFY(!control<QLabel>(&about, "iconLabel")->pixmap().isNull());
            const QString attribution = control<QLabel>(&about, "attributionLabel")->text();
            QVERIFY(attribution.contains(QStringLiteral("OpenStreetMap")));
            QVERIFY(attribution.contains(QStringLiteral("GeoNames")));
            about.grab().save(screenshotPath(QStringLiteral("about")));
            about.accept();
        });
        QTest::mouseClick(control<QPushButton>(&dialog, "aboutButton"), Qt::LeftButton);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void screenshotsAtTheDefaultSizeAtSmallScreensAndEnlarged() {
        // The sample configuration, as an installed program shows it.
        GuiFixture f(PINFORGE_BUILD_PROGRAM_DIR "/beispiele/main.dat");
        f.locations.programFolder = "/usr/local/share/velquist-pinforge/";
        MainDialog dialog(*f.app);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.grab().save(screenshotPath(QStringLiteral("main-window")));
        // Everything must fit a 1024 x 768 screen (less the window frame and a panel).
        QVERIFY2(dialog.minimumSizeHint().width() <= 1024 && dialog.minimumSizeHint().height() <= 700,
                 qPrintable(QStringLiteral("%1 x %2")
                                .arg(dialog.minimumSizeHint().width())
                                .arg(dialog.minimumSizeHint().height())));
        dialog.resize(1024, 700);
        dialog.grab().save(screenshotPath(QStringLiteral("main-window-1024x768")));
        dialog.resize(1400, 950);
        dialog.grab().save(screenshotPath(QStringLiteral("main-window-large")));
    }

    void textsCrossTheQtBoundaryUnchanged() {
        std::string all;
        for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
        QCOMPARE(fromQString(toQString(all)), all);
    }
};

QTEST_MAIN(MainDialogTest)
#include "MainDialogTest.moc"
