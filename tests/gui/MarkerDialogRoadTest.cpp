// The whole road of a newcomer, on the build's program folder (templates, shipped city indexes, symbol
// images, the record library): open "Koordinaten verwalten....", add markers by typing, by "Vorschlag:" and
// "Einfügen" and from a CSV file, give them symbols, texts, a label and a red connecting line, close with
// "OK", press "&Erzeugen", and find all of it in the page.

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "GuiFixture.h"
#include "dialogs/MainDialog.h"
#include "dialogs/MarkerDialog.h"

using namespace pinforge;
using namespace pinforge::testing;

namespace {

void retype(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    typeText(edit, text);
}

void choose(QComboBox* list, const QString& text) {
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    while (list->currentText() != text && list->currentIndex() + 1 < list->count())
        QTest::keyClick(list, Qt::Key_Down);
}

// Answers the record library's own dialog, which opens modally over the editor: the file, its proposed
// links, "OK".
void answerLinkDialog(QDialog* editor, const std::string& source) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, editor, source] {
        auto* link = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!link || link == editor) return;
        poll->stop();
        poll->deleteLater();
        auto* edit = link->findChild<QLineEdit*>(QStringLiteral("sourceEdit"));
        edit->setText(QString::fromStdString(source));
        QTest::keyClick(edit, Qt::Key_Return);
        link->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        if (link->isVisible()) link->reject();
    });
    poll->start();
}

}  // namespace

class MarkerDialogRoadTest : public QObject {
    Q_OBJECT
private slots:
    void markersTypedSuggestedAndImportedReachThePage() {
        GuiFixture f;
        const std::string csv = f.settingsFolder.file("orte.csv");
        writeFile(csv, "Stadt;Land;Name\nMannheim;D;Quadratestadt\n");
        MainDialog window(*f.app);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        click(control<QCheckBox>(&window, "ftpCheck"));  // no upload

        bool edited = false;
        whenModal<MarkerDialog>([&](MarkerDialog& editor) {
            // By typing.
            QTest::mouseClick(control<QPushButton>(&editor, "addButton"), Qt::LeftButton);
            retype(control<QLineEdit>(&editor, "koordEdit"), "49.41018,8.69395");
            retype(control<QLineEdit>(&editor, "descriptionEdit"), QString::fromUtf8("Alte Brücke"));
            choose(control<QComboBox>(&editor, "symbolCombo"), QStringLiteral("Bus"));
            auto* click_ = control<QPlainTextEdit>(&editor, "clickEdit");
            click_->setFocus();
            typeText(click_, QStringLiteral("Klicktext der Br\u00FCcke"));
            auto* over = control<QPlainTextEdit>(&editor, "overEdit");
            over->setFocus();
            typeText(over, QStringLiteral("Hier oben"));
            auto* label = control<QPlainTextEdit>(&editor, "labelEdit");
            label->setFocus();
            typeText(label, QStringLiteral("Br\u00FCckenlabel"));
            click(control<QCheckBox>(&editor, "connectCheck"));  // red, the default colour

            // By suggestion.
            retype(control<QLineEdit>(&editor, "cityEdit"), QStringLiteral("Heidelberg"));
            QTest::mouseClick(control<QPushButton>(&editor, "suggestButton"), Qt::LeftButton);
            QVERIFY(control<QComboBox>(&editor, "suggestionCombo")->currentText().startsWith("Heidelberg, "));
            QTest::mouseClick(control<QPushButton>(&editor, "insertButton"), Qt::LeftButton);
            choose(control<QComboBox>(&editor, "symbolCombo"), QString::fromUtf8("Stecknadel (grün)"));

            // From a table.
            answerLinkDialog(&editor, csv);
            QTest::mouseClick(control<QPushButton>(&editor, "importButton"), Qt::LeftButton);

            QTest::mouseClick(control<QPushButton>(&editor, "okButton"), Qt::LeftButton);
            edited = true;
        });
        QTest::mouseClick(control<QPushButton>(&window, "markersButton"), Qt::LeftButton);
        QVERIFY(edited);
        QCOMPARE(f.markers.count(), std::size_t{3});
        QCOMPARE(f.markers.at(1).INTERNAL_DESCRIPTION, std::string("Heidelberg"));
        QCOMPARE(f.markers.at(1).ICON, std::string("grn-pushpin"));
        QCOMPARE(f.markers.at(2).INTERNAL_DESCRIPTION, std::string("Quadratestadt"));
        QCOMPARE(f.desktop.messages().size(), std::size_t{1});  // the import's summary
        f.desktop.clear();

        QTest::mouseClick(control<QPushButton>(&window, "generateButton"), Qt::LeftButton);
        QCOMPARE(f.desktop.messages(), std::vector<std::string>{});
        const std::string page = readFile(f.settingsFolder.file("out.html"));
        if (const QByteArray keep = qgetenv("PINFORGE_ROAD_PAGE"); !keep.isEmpty())
            writeFile(keep.toStdString(), page);
        for (const std::string& expected :
             {std::string("49.41018,8.69395"), std::string("Klicktext der Br"), std::string("Hier oben"),
              std::string("ckenlabel"), std::string("bus.png"), std::string("grn-pushpin.png"),
              f.markers.at(1).KOORD, f.markers.at(2).KOORD, std::string("'#ff0000', 4, 0.5")}) {
            QVERIFY2(page.find(expected) != std::string::npos, expected.c_str());
        }
    }
};

QTEST_MAIN(MarkerDialogRoadTest)
#include "MarkerDialogRoadTest.moc"
