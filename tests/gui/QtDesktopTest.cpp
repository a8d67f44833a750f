// The window program's Desktop as the core meets it: German messages captioned with the program's name
// over the dialog in front, Yes/No questions as "Ja"/"Nein", the page on the clipboard, addresses handed to
// the desktop, and the wait cursor for the length of a busy scope.

#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <QtTest>

#include "GuiFixture.h"
#include "dialogs/QtDesktop.h"
#include "platform/Cp1252Literal.h"

using namespace pinforge;
using namespace pinforge::testing;

// Takes the addresses QDesktopServices hands to the desktop for one scheme.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void take(const QUrl& url) { urls.append(url); }
};

class QtDesktopTest : public QObject {
    Q_OBJECT
private slots:
    void aMessageIsCaptionedAndStandsOverTheDialogInFront() {
        GuiFixture f;
        QDialog owner;
        QtDesktop desktop(f.locations, &owner);
        QString caption, text;
        QWidget* parent = nullptr;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        whenModal<QMessageBox>([&](QMessageBox& box) {
            caption = box.windowTitle();
            text = box.text();
            parent = box.parentWidget();
            icon = box.icon();
            box.button(QMessageBox::Ok)->click();
        });
        desktop.showMessage("Fehler bei der Übertragung."_cp1252, MessageIcon::Error);
        QCOMPARE(caption, QString::fromUtf8("velquist®-Pinforge"));
        QCOMPARE(text, QString::fromUtf8("Fehler bei der Übertragung."));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(parent, &owner);

        // While a dialog of the window runs modally, the message belongs to it.
        QDialog editor(&owner);
        whenModal<QDialog>([&](QDialog& modal) {
            if (&modal != &editor) return;
            whenModal<QMessageBox>([&](QMessageBox& box) {
                parent = box.parentWidget();
                box.button(QMessageBox::Ok)->click();
            });
            desktop.showMessage("Hinweis", MessageIcon::Information);
            editor.accept();
        });
        editor.exec();
        QCOMPARE(parent, &editor);
    }

    void questionsAreAnsweredWithJaOrNein() {
        GuiFixture f;
        QtDesktop desktop(f.locations);
        for (const bool yes : {true, false}) {
            QStringList captions;
            whenModal<QMessageBox>([&](QMessageBox& box) {
                for (QAbstractButton* button : box.buttons()) captions << button->text();
                box.button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
            });
            QCOMPARE(desktop.askYesNo("Wirklich löschen?"_cp1252, MessageIcon::Question), yes);
            QVERIFY(captions.contains(QStringLiteral("&Ja")));
            QVERIFY(captions.contains(QStringLiteral("&Nein")));
        }
    }

    void thePageGoesToTheClipboardAsItsCharacters() {
        GuiFixture f;
        QtDesktop desktop(f.locations);
        QVERIFY(desktop.setClipboardText("<p>Grüße, 5 €</p>"_cp1252));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8("<p>Grüße, 5 €</p>"));
    }

    void addressesAreHandedToTheDesktop() {
        GuiFixture f;
        QtDesktop desktop(f.locations);
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "take");
        QVERIFY(desktop.openUrl("https://www.example.com/karten/müller.html"_cp1252));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(catcher.urls.size(), 1);
        QCOMPARE(catcher.urls.front().host(), QStringLiteral("www.example.com"));
        QCOMPARE(catcher.urls.front().path(), QString::fromUtf8("/karten/müller.html"));
    }

    void theWaitCursorLastsAsLongAsTheBusyScope() {
        GuiFixture f;
        QtDesktop desktop(f.locations);
        QVERIFY(!QGuiApplication::overrideCursor());
        {
            const Desktop::BusyScope busy = desktop.busy();
            QVERIFY(QGuiApplication::overrideCursor());
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
            // A message or question in the middle of the work waits for the user: no busy pointer over it.
            QList<Qt::CursorShape> shown;
            for (int i = 0; i < 2; ++i) {
                whenModal<QMessageBox>([&shown](QMessageBox& box) {
                    shown << QGuiApplication::overrideCursor()->shape();
                    QAbstractButton* ok = box.button(QMessageBox::Ok);
                    (ok ? ok : box.button(QMessageBox::No))->click();
                });
                if (i == 0)
                    desktop.showMessage("Fehler", MessageIcon::Error);
                else
                    (void)desktop.askYesNo("Weiter?", MessageIcon::Question);
            }
            QCOMPARE(shown, (QList<Qt::CursorShape>{Qt::ArrowCursor, Qt::ArrowCursor}));
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void textsCrossTheQtBoundaryWithoutLoss() {
        std::string every;
        for (int byte = 1; byte < 256; ++byte) every += static_cast<char>(byte);
        QCOMPARE(fromQString(toQString(every)), every);
    }
};

QTEST_MAIN(QtDesktopTest)
#include "QtDesktopTest.moc"
