// The windows through the accessibility interface and the keyboard alone: every labelled field is named by
// its label, every button and check box by its caption, no field is left without a name, and Tab walks
// the main window in the order of its layout.

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

#include "GuiFixture.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/ConfigManagerDialog.h"
#include "dialogs/MainDialog.h"

using namespace pinforge;
using namespace pinforge::testing;

namespace {

QString withoutMnemonic(QString caption) {
    return caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

QAccessibleInterface* accessible(QWidget* widget) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(widget);
    if (!interface) qFatal("%s has no accessible interface", qPrintable(widget->objectName()));
    return interface;
}

// Whether the field's interface names `label` as what labels it (a screen reader announces a combo box by
// that relation on this platform; its name is the selected entry).
bool isLabelledBy(QWidget* field, QLabel* label) {
    const auto relations = accessible(field)->relations(QAccessible::Label);
    return std::any_of(relations.begin(), relations.end(),
                       [label](const auto& relation) { return relation.first->object() == label; });
}

void checkNames(QWidget* form) {
    for (QLabel* label : form->findChildren<QLabel*>()) {
        QWidget* field = label->buddy();
        if (!field) continue;
        const QString caption = withoutMnemonic(label->text());
        if (qobject_cast<QComboBox*>(field))
            QVERIFY2(isLabelledBy(field, label), qPrintable(field->objectName()));
        else
            QCOMPARE(accessible(field)->text(QAccessible::Name), caption);
    }
    for (QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
        const QString name = accessible(button)->text(QAccessible::Name);
        // A caption that says nothing to a listener ("...") is named in the form instead.
        const QString expected =
            button->accessibleName().isEmpty() ? withoutMnemonic(button->text()) : button->accessibleName();
        QVERIFY2(!name.isEmpty(), qPrintable(button->objectName()));
        QCOMPARE(name, expected);
    }
    // No field without a name or a label.
    for (QWidget* field : form->findChildren<QWidget*>()) {
        if (!qobject_cast<QLineEdit*>(field) && !qobject_cast<QPlainTextEdit*>(field) &&
            !qobject_cast<QComboBox*>(field))
            continue;
        if (qobject_cast<QLineEdit*>(field) && qobject_cast<QComboBox*>(field->parentWidget())) continue;
        const bool labelled = !accessible(field)->relations(QAccessible::Label).isEmpty();
        QVERIFY2(labelled || !accessible(field)->text(QAccessible::Name).isEmpty(),
                 qPrintable(field->objectName()));
    }
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void everyControlIsNamedByItsLabelOrCaption() {
        GuiFixture f;
        MainDialog main(*f.app);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        checkNames(&main);
        ConfigManagerDialog manager(main, f.desktop);
        checkNames(&manager);
        manager.accept();
        AboutDialog about(f.desktop, &main);
        checkNames(&about);
    }

    void theTitleFieldIsAnnouncedByItsLabel() {
        GuiFixture f;
        MainDialog main(*f.app);
        QCOMPARE(accessible(main.findChild<QLineEdit*>(QStringLiteral("titleEdit")))->text(QAccessible::Name),
                 QString::fromUtf8("Titel der Webseite:"));
    }

    void tabWalksTheMainWindowInTheOrderOfItsLayout() {
        GuiFixture f;
        MainDialog main(*f.app);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QApplication::setActiveWindow(&main);
        QWidget* first = control<QWidget>(&main, "configCombo");
        first->setFocus();
        QStringList visited{first->objectName()};
        for (int i = 0; i < 200; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            if (now == first) break;
            visited << now->objectName();
        }
        // A group of radio buttons is one stop (its first button); the arrow keys move within it.
        const QStringList expected = {
            "configCombo",      "manageConfigsButton", "titleEdit",         "apiKeyEdit",
            "keyButton",        "widthEdit",           "heightEdit",        "borderCheck",
            "zoomCombo",        "languageCombo",       "mapRadio",          "mapTypeCtrlCheck",
            "mapCtrlCheck",     "largeCtrlRadio",      "scaleCtrlCheck",    "overviewCheck",
            "trafficCheck",     "markersButton",       "waypointsCheck",    "routePanelCheck",
            "legendCheck",      "legendIconsCheck",    "legendBorderCheck", "headerEdit",
            "localSearchCheck", "searchLatLngCheck",   "clickLatLngCheck",  "searchInfoEdit",
            "ftpCheck",         "serverEdit",          "dirEdit",           "userEdit",
            "passwordEdit",     "fileNameEdit",        "urlEdit",           "openWebsiteCheck",
            "directCheck",      "clipboardCheck",      "encryptCheck",      "iframeCheck",
            "iframeEdit",       "iframeBrowseButton",  "helpButton",        "aboutButton",
            "updateButton",     "generateButton",      "quitButton"};
        QCOMPARE(visited, expected);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
