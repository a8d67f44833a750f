// The colour button and its popup, driven like a user would: clicks, mouse moves and key presses on the
// real windows, the real colour dialog answered from a timer.

#include <QAccessible>
#include <QColorDialog>
#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScreen>
#include <QToolTip>
#include <QtTest>

#include "widgets/ColourPickerAccessible.h"
#include "widgets/ColourPickerButton.h"
#include "widgets/ColourPopup.h"
#include "widgets/QtColours.h"

using namespace pinforge;

Q_DECLARE_METATYPE(pinforge::ColourCell)

namespace {

constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kBlue = 0xFF0000;

QString hex(std::uint32_t colour) {
    return QString::number(colour, 16);
}

// A window holding the button and, beside it (never under the popup), one other field, and a log of the
// button's signals in their order.
struct Host {
    QWidget window;
    ColourPickerButton* button = new ColourPickerButton;
    QLineEdit* other = new QLineEdit;
    QStringList log;

    Host() {
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(button);
        layout->addWidget(other);
        auto record = [this](const char* name) {
            return [this, name](std::uint32_t colour) { log << QString("%1 %2").arg(name, hex(colour)); };
        };
        QObject::connect(button, &ColourPickerButton::droppedDown, record("droppedDown"));
        QObject::connect(button, &ColourPickerButton::closedUp, record("closedUp"));
        QObject::connect(button, &ColourPickerButton::selectionAccepted, record("accepted"));
        QObject::connect(button, &ColourPickerButton::colourChanged, record("changed"));
        QObject::connect(button, &ColourPickerButton::selectionCancelled, record("cancelled"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // Opens the popup with a click on the button, as a user does.
    ColourPopup* open() {
        QTest::mouseClick(button, Qt::LeftButton);
        ColourPopup* popup = button->popup();
        if (popup && !QTest::qWaitForWindowExposed(popup)) return nullptr;
        // Qt drops a move to where the pointer already is; start each test off the popup's cells.
        if (popup) QTest::mouseMove(popup, QPoint(-5, -5));
        log.clear();
        return popup;
    }

    // The popup is gone once the event loop has run its deferred delete.
    bool closed() {
        QTest::qWait(0);
        return button->popup() == nullptr;
    }
};

QPoint centreOf(ColourPopup* popup, ColourCell cell) {
    return popup->layout().cellRect(cell).center();
}

QString grabFolder() {
    const QString folder = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(folder);
    return folder;
}

}  // namespace

class ColourPickerButtonTest : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheCellOfItsColour_data() {
        QTest::addColumn<quint32>("colour");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("white, not the white custom colours") << quint32(kWhite) << 6 << 7;
        QTest::newRow("silver, not a placeholder") << quint32(kSilver) << 6 << 3;
        QTest::newRow("red") << quint32(kRed) << 0 << 2;
        QTest::newRow("a colour of no cell") << quint32(0x123456) << -1 << -1;
    }
    void opensOnTheCellOfItsColour() {
        QFETCH(quint32, colour);
        QFETCH(int, row);
        QFETCH(int, column);
        Host host;
        host.button->setColour(colour);
        QTest::mouseClick(host.button, Qt::LeftButton);
        ColourPopup* popup = host.button->popup();
        QVERIFY(popup && popup->isVisible());
        QCOMPARE(host.log, QStringList{"droppedDown " + hex(colour)});
        QCOMPARE(popup->chosenCell(), (ColourCell{row, column}));
        QVERIFY(popup->hotCell().isNone());
        QCOMPARE(popup->pos(), host.button->mapToGlobal(QPoint(0, host.button->height())));
    }

    void opensFromTheKeyboard_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("space") << int(Qt::Key_Space) << int(Qt::NoModifier);
        QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier);
        QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
    }
    void opensFromTheKeyboard() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Host host;
        host.button->setFocus();
        QTest::keyClick(host.button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(host.button->popup());
        QCOMPARE(host.log, QStringList{"droppedDown ffffff"});
        QTest::keyClick(host.button->popup(), Qt::Key_Escape);
        QVERIFY(host.closed());
    }

    void disablingTheButtonCancelsItsPopupAndHidingItClosesIt() {
        Host host;
        ColourPopup* popup = host.open();
        QVERIFY(popup);
        QTest::mouseMove(popup, centreOf(popup, {4, 5}));
        host.button->setEnabled(false);
        QVERIFY(host.closed());
        QCOMPARE(host.button->colour(), kWhite);
        QCOMPARE(host.log, (QStringList{"closedUp ffffff", "cancelled ffffff"}));

        host.button->setEnabled(true);
        popup = host.open();
        QVERIFY(popup);
        QTest::mouseMove(popup, centreOf(popup, {4, 5}));
        host.window.hide();
        QVERIFY(host.closed());
        QCOMPARE(host.button->colour(), kWhite);
        QVERIFY(host.log.isEmpty());
    }

    void escapeRestoresTheColourAfterAPreview() {
        Host host;
        host.button->setColour(kRed);
        ColourPopup* popup = host.open();
        QVERIFY(popup);
        QSignalSpy previews(popup, &ColourPopup::previewed);
        QTest::mouseMove(popup, centreOf(popup, {4, 5}));  // Blue
        QCOMPARE(previews.count(), 1);
        QCOMPARE(previews.at(0).at(0).value<std::uint32_t>(), kBlue);
        QCOMPARE(popup->pendingColour(), kBlue);
        QCOMPARE(host.button->colour(), kRed);  // a preview leaves the button alone
        QVERIFY(host.log.isEmpty());

        QTest::keyClick(popup, Qt::Key_Escape);
        QVERIFY(host.closed());
        QCOMPARE(host.button->colour(), kRed);
        QCOMPARE(host.log, (QStringList{"closedUp ff", "cancelled ff"}));
    }

    void acceptingTheShownColourChangesNothing() {
        Host host;
        host.button->setColour(kRed);
        ColourPopup* popup = host.open();
        QVERIFY(popup);
        QTest::keyClick(popup, Qt::Key_Return);
        QVERIFY(host.closed());
        QCOMPARE(host.log, (QStringList{"closedUp ff", "accepted ff"}));
    }

    void clickingACellAcceptsIt() {
        Host host;
        ColourPopup* popup = host.open();
        QVERIFY(popup);
        QTest::mouseClick(popup, Qt::LeftButton, {}, centreOf(popup, {4, 5}));
        QVERIFY(host.closed());
        QCOMPARE(host.button->colour(), kBlue);
        QCOMPARE(host.log, (QStringList{"closedUp ff0000", "accepted ff0000", "changed ff0000"}));
    }

    void aClickInsideBesideTheCellsKeepsThePopupOrAcceptsThePreview() {
        Host host;
        ColourPopup* popup = host.open();
        QVERIFY(popup);
        // The separator row is no choice: the popup stays open.
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->layout().separatorRect().center());
        QVERIFY(!host.closed());
        QVERIFY(popup->isVisible());
        QVERIFY(host.log.isEmpty());
        // On the frame, the colour last looked at is taken.
        QTest::mouseMove(popup, centreOf(popup, {0, 2}));
        QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(1, 1));
        QVERIFY(host.closed());
        QCOMPARE(host.button->colour(), kRed);
    }

    void clicksOutsideCancel_data() {
        QTest::addColumn<bool>("onTheButton");
        QTest::newRow("on another field") << false;
        QTest::newRow("on the button itself, which stays closed") << true;
    }
    void clicksOutsideCancel() {
        QFETCH(bool, onTheButton);
        Host host;
        host.button->setColour(kRed);
        ColourPopup* popup = host.open();
        QVERIFY(popup);
        QTest::mouseMove(popup, centreOf(popup, {4, 5}));
        QWidget* target = onTheButton ? static_cast<QWidget*>(host.button) : host.other;
        // Through the window system, as a real click comes, so that Qt routes it to the open popup first.
        QTest::mouseClick(host.window.windowHandle(), Qt::LeftButton, {},
                          target->mapTo(&host.window, target->rect().center()));
        QVERIFY(host.closed());
        QCOMPARE(host.button->colour(), kRed);
        QCOMPARE(host.log, (QStringList{"closedUp ff", "cancelled ff"}));
    }

    void arrowKeysMoveThroughThePaletteAndReturnTakesTheCell() {
        Host host;
        host.button->setColour(kWhite);
        ColourPopup* popup = host.open();
        QVERIFY(popup);
        QTest::keyClick(popup, Qt::Key_Down);  // from White (6, 7), the chosen cell
        QCOMPARE(popup->hotCell(), (ColourCell{7, 7}));
        QTest::keyClick(popup, Qt::Key_Down);
        QCOMPARE(popup->hotCell(), (ColourCell{8, 7}));
        QTest::keyClick(popup, Qt::Key_Down);
        QCOMPARE(popup->hotCell(), kCustomBox);
        QCOMPARE(popup->pendingColour(), popup->colourPalette().colour({8, 7}));
        QTest::keyClick(popup, Qt::Key_Up);
        QCOMPARE(popup->hotCell(), (ColourCell{8, 0}));
        QTest::keyClick(popup, Qt::Key_Up);
        QTest::keyClick(popup, Qt::Key_Up);
        QTest::keyClick(popup, Qt::Key_Left);
        QCOMPARE(popup->hotCell(), (ColourCell{6, 7}));
        QTest::keyClick(popup, Qt::Key_Left);
        QCOMPARE(popup->pendingColour(), 0xF0FBFFu);  // Floral White
        QTest::keyClick(popup, Qt::Key_Return);
        QVERIFY(host.closed());
        QCOMPARE(host.button->colour(), 0xF0FBFFu);
    }

    void theColourDialogChoosesAndFillsTheButtonsCustomColours() {
        Host host;
        host.button->setColour(kRed);
        ColourPopup* popup = host.open();
        QVERIFY(popup);
        QSignalSpy previews(popup, &ColourPopup::previewed);
        QTest::mouseMove(popup, host.button->popup()->layout().customBoxRect().center());
        QCOMPARE(previews.count(), 1);
        QCOMPARE(previews.at(0).at(0).value<std::uint32_t>(), kRed);  // the box previews the initial colour

        // Cancelled, the dialog leaves the popup open and the custom colours as they were.
        QTimer::singleShot(0, [popup] { popup->colourDialog()->reject(); });
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->layout().customBoxRect().center());
        QTRY_VERIFY(popup->isVisible() && !popup->colourDialog());
        QVERIFY(host.log.isEmpty());

        const QColor teal(0x12, 0x80, 0x80);
        QTimer::singleShot(0, [popup, teal] {
            QColorDialog* dialog = popup->colourDialog();
            QCOMPARE(dialog->currentColor(), toQColor(kRed));
            QColorDialog::setCustomColor(2, teal);
            dialog->setCurrentColor(teal);
            dialog->accept();
        });
        QTest::keyClick(popup, Qt::Key_Return);
        QTRY_VERIFY(host.closed());
        const std::uint32_t chosen = toColorref(teal);
        QCOMPARE(host.button->colour(), chosen);
        QCOMPARE(host.log, (QStringList{"closedUp " + hex(chosen), "accepted " + hex(chosen),
                                        "changed " + hex(chosen)}));
        // The dialog's third well is the second of its top row: the popup's custom colour 2, (11, 1).
        QCOMPARE(host.button->customColours()[1], chosen);
        QCOMPARE(host.button->customColours()[2], kWhite);

        // The next popup of this button shows them and marks the custom cell of its colour.
        popup = host.open();
        QVERIFY(popup);
        QCOMPARE(popup->colourPalette().colour({11, 1}), chosen);
        QCOMPARE(popup->chosenCell(), (ColourCell{11, 1}));
        // ... and lends them to the dialog again; what a cancelled dialog did to them is not taken.
        QTest::keyClick(popup, Qt::Key_Up);
        QCOMPARE(popup->hotCell(), kCustomBox);
        QTimer::singleShot(0, [popup, teal] {
            QCOMPARE(QColorDialog::customColor(2), teal);
            QCOMPARE(QColorDialog::customColor(1), toQColor(kWhite));
            QColorDialog::setCustomColor(0, Qt::black);
            popup->colourDialog()->reject();
        });
        QTest::keyClick(popup, Qt::Key_Return);
        QTRY_VERIFY(popup->isVisible());
        QTest::keyClick(popup, Qt::Key_Escape);
        QVERIFY(host.closed());
        QCOMPARE(host.button->colour(), chosen);
        QCOMPARE(host.button->customColours()[0], kWhite);
        QCOMPARE(host.button->customColours()[1], chosen);

        // Another button starts with its own, white ones.
        ColourPickerButton other;
        QCOMPARE(other.customColours()[1], kWhite);
    }

    void tooltipsNameTheCells_data() {
        QTest::addColumn<ColourCell>("cell");
        QTest::addColumn<QString>("tip");
        QTest::newRow("a colour") << ColourCell{4, 5} << "Blau";
        QTest::newRow("a system colour") << ColourCell{8, 0} << QString::fromUtf8("Schaltfläche");
        QTest::newRow("a custom colour") << ColourCell{12, 0} << "Benutzerdefinierte Farbe 9";
        QTest::newRow("the custom box")
            << kCustomBox << QString::fromUtf8("Wählt eine benutzerdefinierte Farbe aus");
    }
    void tooltipsNameTheCells() {
        QFETCH(ColourCell, cell);
        QFETCH(QString, tip);
        Host host;
        ColourPopup* popup = host.open();
        QVERIFY(popup);
        const QPoint pos =
            cell.isCustomBox() ? popup->layout().customBoxRect().center() : centreOf(popup, cell);
        QHelpEvent help(QEvent::ToolTip, pos, popup->mapToGlobal(pos));
        QApplication::sendEvent(popup, &help);
        QTRY_COMPARE(QToolTip::text(), tip);
        QTest::keyClick(popup, Qt::Key_Escape);
    }

    void staysOnTheScreenNearItsEdges() {
        Host host;
        const QRect screen = host.window.screen()->availableGeometry();
        host.window.move(screen.right() - 40, screen.bottom() - 60);
        QTRY_VERIFY(host.window.geometry().bottom() > screen.bottom() - 60);
        ColourPopup* popup = host.open();
        QVERIFY(popup);
        QVERIFY2(screen.contains(popup->frameGeometry()), "the popup sticks out of the screen");
        QCOMPARE(popup->geometry().bottom() + 1, host.button->mapToGlobal(QPoint(0, 0)).y());  // above it
        QTest::keyClick(popup, Qt::Key_Escape);
    }

    void screenReadersHearTheCaptionTheColourAndTheCells() {
        Host host;
        host.button->setColour(kRed);
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(host.button);
        QVERIFY(button);
        QCOMPARE(button->role(), QAccessible::Button);
        QCOMPARE(button->text(QAccessible::Name), QString("Farbe"));
        QCOMPARE(button->text(QAccessible::Value), QString("Rot"));
        host.button->setColour(0x563412);
        QCOMPARE(button->text(QAccessible::Value), QString::fromUtf8("Rot 18, Grün 52, Blau 86"));

        host.button->setColour(kWhite);
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        ColourPopup* popup = host.button->popup();
        QVERIFY(popup);
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(popup);
        QCOMPARE(list->childCount(), 89);
        QStringList names;
        for (int i = 0; i < list->childCount(); ++i) names << list->child(i)->text(QAccessible::Name);
        QCOMPARE(names.at(0), QString("Helles Kastanienbraun"));
        QCOMPARE(names.at(55), QString::fromUtf8("Weiß"));
        QCOMPARE(names.at(72), QString("Benutzerdefiniert..."));
        QCOMPARE(names.at(88), QString("Benutzerdefinierte Farbe 16"));
        QVERIFY(list->child(55)->state().selected);
        QCOMPARE(list->child(55)->rect().center(), popup->mapToGlobal(centreOf(popup, {6, 7})));

        QTest::keyClick(popup, Qt::Key_Left);
        QCOMPARE(list->focusChild(), list->child(54));
        list->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(host.closed());
        QCOMPARE(host.button->colour(), kRed);
    }

    void drawsItsColourAndSilverWhenDisabled() {
        Host host;
        host.button->setColour(kBlue);
        host.button->resize(90, 28);
        const QPoint swatch(12, host.button->height() / 2);
        QImage enabled = host.button->grab().toImage();
        QCOMPARE(enabled.pixelColor(swatch), toQColor(kBlue));
        host.button->setEnabled(false);
        QImage disabled = host.button->grab().toImage();
        QCOMPARE(disabled.pixelColor(swatch), toQColor(kSilver));
        QCOMPARE(host.button->colour(), kBlue);
        host.button->setEnabled(true);
        host.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&host.window));
        host.other->setFocus();
        QTest::keyClick(host.other, Qt::Key_Tab);  // the style marks focus that came from the keyboard
        QVERIFY(host.button->hasFocus());
        QImage focused = host.button->grab().toImage();
        QCOMPARE(focused.pixelColor(swatch), toQColor(kBlue));
        QVERIFY(focused != enabled);

        ColourPopup* popup = host.open();
        QVERIFY(popup);
        QTest::mouseMove(popup, centreOf(popup, {0, 2}));
        const QImage palette = popup->grab().toImage();
        QCOMPARE(palette.pixelColor(centreOf(popup, {4, 5})), toQColor(kBlue));
        QCOMPARE(palette.pixelColor(centreOf(popup, {0, 2})), toQColor(kRed));

        const QString folder = grabFolder();
        enabled.save(folder + "/colour-button.png");
        disabled.save(folder + "/colour-button-disabled.png");
        focused.save(folder + "/colour-button-focused.png");
        palette.save(folder + "/colour-palette.png");
        QTest::keyClick(popup, Qt::Key_Escape);
    }
};

QTEST_MAIN(ColourPickerButtonTest)
#include "ColourPickerButtonTest.moc"
