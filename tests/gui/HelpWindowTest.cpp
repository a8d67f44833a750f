// Help in a window of our own: a context id opens its shipped page, the links between the pages are
// followed inside the window by keyboard, and a context without a page does nothing.

#include <QPushButton>
#include <QTextBrowser>
#include <QWindow>
#include <QtTest>

#include "GuiFixture.h"
#include "dialogs/ConfigManagerDialog.h"
#include "dialogs/HelpWindow.h"
#include "dialogs/MainDialog.h"
#include "dialogs/QtDesktop.h"

using namespace pinforge;
using namespace pinforge::testing;

class HelpWindowTest : public QObject {
    Q_OBJECT
private slots:
    void theHelpWindowStaysUsableWhileTheManagerIsOpen() {
        GuiFixture f;
        QtDesktop desktop(f.locations);
        MainDialog main(*f.app);
        main.setWindowModality(Qt::WindowModal);  // as the program runs it
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        bool closedByClick = false;
        whenModal<ConfigManagerDialog>([&desktop, &closedByClick](ConfigManagerDialog& manager) {
            QCOMPARE(desktop.showHelp(1510), 1);
            HelpWindow* help = desktop.helpWindow();
            QVERIFY(QTest::qWaitForWindowExposed(help));
            // A click through the window system, which a window blocked by the modal manager would not get.
            auto* close = help->findChild<QPushButton*>(QStringLiteral("closeButton"));
            QTest::mouseClick(help->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              close->mapTo(help, close->rect().center()));
            closedByClick = !help->isVisible();
            manager.accept();
        });
        QTest::mouseClick(control<QPushButton>(&main, "manageConfigsButton"), Qt::LeftButton);
        QVERIFY(closedByClick);
    }

    void aContextWithoutAPageDoesNothing() {
        GuiFixture f;
        QtDesktop desktop(f.locations);
        QCOMPARE(desktop.showHelp(4711), 0);
        QVERIFY(!desktop.helpWindow());
    }

    void thePagesOpenByContextAndFollowTheirLinks() {
        GuiFixture f;
        QtDesktop desktop(f.locations);
        QCOMPARE(desktop.showHelp(1490), 1);
        HelpWindow* help = desktop.helpWindow();
        QVERIFY(help && help->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QVERIFY(help->windowTitle().startsWith(QString::fromUtf8("Hilfe: Hauptfenster")));
        QVERIFY(help->browser()->toPlainText().contains(QStringLiteral("Einstellungen verwalten")));
        help->grab().save(screenshotPath(QStringLiteral("help")));

        // The first link of the page leads to the marker editor's page; "Zurück" returns.
        help->browser()->setFocus();
        QTest::keyClick(help->browser(), Qt::Key_Tab);
        QTest::keyClick(help->browser(), Qt::Key_Return);
        QTRY_VERIFY(help->browser()->source().fileName() == QStringLiteral("1500.html"));
        auto* back = help->findChild<QPushButton*>(QStringLiteral("backButton"));
        QVERIFY(back && back->isEnabled());
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(help->browser()->source().fileName(), QStringLiteral("1490.html"));

        // Another topic reuses the window.
        QCOMPARE(desktop.showHelp(1510), 1);
        QCOMPARE(desktop.helpWindow(), help);
        QCOMPARE(help->browser()->source().fileName(), QStringLiteral("1510.html"));
        QTest::keyClick(help->browser(), Qt::Key_Escape);
        QVERIFY(!help->isVisible());
    }
};

QTEST_MAIN(HelpWindowTest)
#include "HelpWindowTest.moc"
