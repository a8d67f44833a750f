// The main window opens with the program's caption and paints.

#include <QtTest>

#include "dialogs/MainDialog.h"
#include "dialogs/QtDesktop.h"

class MainDialogTest : public QObject {
    Q_OBJECT
private slots:
    void opensWithTheProgramCaption() {
        pinforge::MainDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QString::fromUtf8("velquist®-Pinforge Version 1.0"));
        QVERIFY(!dialog.grab().isNull());
        const QByteArray shot = qgetenv("PINFORGE_SCREENSHOT");
        if (!shot.isEmpty()) dialog.grab().save(QString::fromLocal8Bit(shot));
    }

    void textsCrossTheQtBoundaryUnchanged() {
        std::string all;
        for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
        QCOMPARE(pinforge::fromQString(pinforge::toQString(all)), all);
    }
};

QTEST_MAIN(MainDialogTest)
#include "MainDialogTest.moc"
