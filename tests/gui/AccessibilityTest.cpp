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

// What a screen reader finds in a window: every accessible object below its root.
void collect(QAccessibleInterface* node, QList<QAccessibleInterface*>& found) {
    for (int i = 0; i < node->childCount(); ++i) {
        if (QAccessibleInterface* child = node->child(i)) {
            found << child;
            collect(child, found);
        }
    }
}

// The control a listener knows by `name`: the field its label names, or the control of that name (the
// label itself is only text).
QAccessibleInterface* findByName(QWidget* window, const QString& name) {
    QList<QAccessibleInterface*> found;
    collect(accessible(window), found);
    for (QAccessibleInterface* node : found)
        for (const auto& relation : node->relations(QAccessible::Label))
            if (relation.first->text(QAccessible::Name) == name) return node;
    for (QAccessibleInterface* node : found)
        if (node->role() != QAccessible::StaticText && node->text(QAccessible::Name) == name) return node;
    qFatal("nothing named %s", qPrintable(name));
}

// Replaces a field's text as assistive software does, through its editable-text interface.
void typeInto(QWidget* window, const QString& label, const QString& text) {
    QAccessibleInterface* field = findByName(window, label);
    QAccessibleEditableTextInterface* editable = field->editableTextInterface();
    if (!editable) qFatal("%s cannot be typed into", qPrintable(label));
    editable->replaceText(0, field->textInterface()->characterCount(), text);
}

// Presses a button or check box by its press action, which clicks it a moment later.
void press(QWidget* window, const QString& name) {
    QAccessibleInterface* button = findByName(window, name);
    QVERIFY2(button->actionInterface(), qPrintable(name));
    QSignalSpy clicked(qobject_cast<QAbstractButton*>(button->object()), &QAbstractButton::clicked);
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY2(clicked.wait(2000), qPrintable(name));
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

    // A person who cannot see the windows: a new configuration in the manager, renamed, its title typed,
    // the page generated, all by the names a screen reader announces.
    void theWindowsCanBeWorkedThroughTheAccessibilityInterfaceAlone() {
        GuiFixture f;
        MainDialog main(*f.app);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        {
            ConfigManagerDialog manager(main, f.desktop);
            manager.show();
            press(&manager, QStringLiteral("Neu"));
            typeInto(&manager, QStringLiteral("Titel:"), QStringLiteral("Hamburg"));
            press(&manager, QStringLiteral("Umbenennen"));
            press(&manager, QStringLiteral("OK"));
            // The renamed entry keeps its place until the list is next opened.
            QCOMPARE(manager.list().names(), (std::vector<std::string>{"Neue Einstellung", "Hamburg"}));
        }
        main.fillConfigurationList();
        QCOMPARE(main.session().currentName(), std::string("Hamburg"));
        // What stands beside a button and is no Tab stop is said with the button.
        QCOMPARE(
            findByName(&main, QStringLiteral("Koordinaten verwalten...."))->text(QAccessible::Description),
            QStringLiteral("Keine Markierungen"));
        QCOMPARE(findByName(&main, QStringLiteral("Satellit"))->text(QAccessible::Description),
                 QStringLiteral("Kartentyp:"));
        QVERIFY(findByName(&main, QString::fromUtf8("Schlüssel beantragen..."))
                    ->text(QAccessible::Description)
                    .contains(QStringLiteral("Kein API-Key")));
        typeInto(&main, QStringLiteral("Titel der Webseite:"), QStringLiteral("Hafenrundfahrt"));
        typeInto(&main, QStringLiteral("Breite (px):"), QStringLiteral("800"));
        typeInto(&main, QString::fromUtf8("Einleitung (optional):"), QStringLiteral("<p>Willkommen</p>"));
        press(&main, QStringLiteral("Daten mit FTP übertragen"));
        press(&main, QStringLiteral("Erzeugen"));
        QCOMPARE(f.desktop.messages(), std::vector<std::string>{});
        QFile page(QString::fromStdString(f.locations.settingsFolder + "/out.html"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QByteArray html = page.readAll();
        QVERIFY(html.contains("<title>Hafenrundfahrt</title>"));
        QVERIFY(html.contains("<p>Willkommen</p>"));
        QCOMPARE(f.stored("MAIN_Hamburg", "WIDTH"), std::string("800"));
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
