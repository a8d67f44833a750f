// The marker editor driven as a user drives it: real key presses and clicks on the form's controls,
// offscreen, with a recording Desktop (no modal box ever opens), a real record database library and
// city indexes of the test's own.

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <filesystem>
#include <functional>
#include <memory>

#include "dialogs/MarkerDialog.h"
#include "dialogs/QtDesktop.h"
#include "places/IndexBuilder.h"
#include "support/RecordingDesktop.h"
#include "support/TempFolder.h"
#include "widgets/ColourPickerButton.h"

using namespace pinforge;
using namespace pinforge::testing;

namespace {

constexpr const char* kHeidelberg = "49.40768,8.69079";
constexpr const char* kWienA = "48.20849,16.37208";
constexpr const char* kWienD = "50.1,9.9";  // a Wien in Deutschland, for two suggestions

MarkerRecord marker(const std::string& koord, const std::string& description) {
    MarkerRecord m;
    m.KOORD = koord;
    m.INTERNAL_DESCRIPTION = description;
    return m;
}

// The program-wide objects of one run, with all five country indexes and the library bound.
struct Editor {
    explicit Editor(std::vector<MarkerRecord> initial = {}, MarkerOptions options = {}) {
        const std::vector<CityRecord> cities[] = {
            {{"Wien", "Wien", kWienA}},
            {},
            {},
            {{"Heidelberg", "Heidelberg", kHeidelberg}, {"Wien", "Wien", kWienD}},
            {}};
        for (int slot = 0; slot < CountryIndexTable::kSlotCount; ++slot)
            (void)buildCityIndex(folder.file(CountryIndexTable::fileName(slot)), cities[slot]);
        std::filesystem::create_directory_symlink(PINFORGE_ICON_FOLDER, folder.file("icons"));
        for (const MarkerRecord& m : initial) markers.appendMarker(m);
        current.markerOptions = options;
        dialog = std::make_unique<MarkerDialog>(app, current);
        dialog->show();
        dialog->activateWindow();
        (void)QTest::qWaitForWindowActive(dialog.get());
    }

    template <typename T>
    T* find(const char* name) const {
        T* widget = dialog->findChild<T*>(QLatin1String(name));
        if (!widget) qFatal("no control %s", name);
        return widget;
    }
    QLineEdit* edit(const char* name) const { return find<QLineEdit>(name); }
    QComboBox* combo(const char* name) const { return find<QComboBox>(name); }
    QCheckBox* box(const char* name) const { return find<QCheckBox>(name); }
    // Clicks a check box on its box, where a click always lands.
    void tick(const char* name) const {
        QCheckBox* check = box(name);
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
    }
    void press(const char* button) const { QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton); }

    // Replaces a one-line field's text by typing, key by key.
    void type(const char* name, const QString& text) const {
        QLineEdit* field = edit(name);
        field->setFocus();
        field->selectAll();
        // The first key replaces the whole text. Letters beyond ASCII arrive as text of their own key.
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(field, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    QStringList captions() const {
        QStringList out;
        for (int i = 0; i < combo("selectionCombo")->count(); ++i)
            out << combo("selectionCombo")->itemText(i);
        return out;
    }
    // Chooses an entry of a drop-down list with the keyboard, as a user does.
    void choose(const char* name, int position) const {
        QComboBox* list = combo(name);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < position; ++i) QTest::keyClick(list, Qt::Key_Down);
    }

    TempFolder folder;
    // The city indexes lie in the program folder, the library where the build put it.
    Locations locations{folder.path(),
                        std::filesystem::path(VORNDB_LIBRARY_PATH).parent_path().string() + "/", ""};
    SettingsStore store;
    MarkerList markers;
    CountryIndexTable indexes;
    RecordDbBridge bridge;
    RecordingDesktop desktop;
    Application app{locations, store, markers, indexes, bridge, desktop};
    CurrentConfiguration current{{}, {}, markers};
    std::unique_ptr<MarkerDialog> dialog;
};

// The value a marker holds for one of the number fields.
double numberOf(const MarkerRecord& m, const QString& field) {
    return field == "opacityEdit"     ? m.CONNECT_OPACITY
           : field == "lineWidthEdit" ? double(m.CONNECT_LINEWIDTH)
           : field == "offsetXEdit"   ? double(m.LABEL_OFFSET_X)
                                      : double(m.LABEL_OFFSET_Y);
}

const std::string kWidthRange = "Geben Sie bitte eine ganze Zahl zwischen 0 und 100 ein.";
const std::string kOpacityRange = "Geben Sie bitte eine Zahl zwischen 0 und 1 ein.";
const std::string kNotANumber = "Geben Sie bitte eine Zahl ein.";
const std::string kNotUnsigned = "Geben Sie bitte eine positive ganze Zahl ein.";

}  // namespace

class MarkerDialogTest : public QObject {
    Q_OBJECT

private slots:
    void opensOnAnEmptyListShowingTheDefaultMarker() {
        Editor editor;
        QCOMPARE(editor.combo("selectionCombo")->count(), 0);
        QCOMPARE(editor.combo("selectionCombo")->currentIndex(), -1);
        QCOMPARE(editor.edit("lineWidthEdit")->text(), QStringLiteral("4"));
        QCOMPARE(editor.edit("opacityEdit")->text(), QStringLiteral("0.5"));
        QVERIFY(editor.box("showCheck")->isChecked());
        QVERIFY(editor.box("shadowCheck")->isChecked());
        QVERIFY(editor.box("contentTableCheck")->isChecked());
        QCOMPARE(editor.combo("alignXCombo")->currentText(), QStringLiteral("Mitte"));
        QCOMPARE(editor.combo("alignYCombo")->currentText(), QStringLiteral("Mitte"));
        QCOMPARE(editor.combo("zoomCombo")->currentIndex(), 0);
        QCOMPARE(editor.find<ColourPickerButton>("colourButton")->colour(), 255u);

        QComboBox* symbols = editor.combo("symbolCombo");
        QCOMPARE(symbols->count(), 101);
        QCOMPARE(symbols->currentIndex(), 0);
        const QStringList first = {"", "Achtung", "Apotheke", "Bahn"};
        for (int i = 0; i < first.size(); ++i) QCOMPARE(symbols->itemText(i), first[i]);
        QCOMPARE(symbols->itemText(100), QStringLiteral("Yen"));
        QVERIFY(symbols->findText(QString::fromUtf8("F\u00E4hre")) < symbols->findText("Feuerwehr"));
        // Each entry shows its image beside its caption, the empty one the standard marker.
        for (int i = 0; i < symbols->count(); ++i) QVERIFY(!symbols->itemIcon(i).pixmap(20, 20).isNull());

        // With nothing selected whatever is typed or ticked is stored nowhere.
        editor.type("koordEdit", "1,2");
        editor.tick("centerCheck");
        QVERIFY(editor.markers.empty());
        QVERIFY(editor.desktop.calls().empty());
    }

    void opensOnTheFirstOfThreeMarkers() {
        MarkerRecord first = marker("49.1,8.1", "Erster");
        first.CLICK_DESCRIPTION = "Zeile 1\r\nZeile 2";
        first.CONNECT_OPACITY = 0.25;
        first.CONTENTTABLE_MAPTYPE = 3;
        first.ICON = "pink-pushpin";
        first.CONNECT_COLOR = 0xFF0000;
        Editor editor({first, marker("2,2", "b"), marker("3,3", "c")});
        QCOMPARE(editor.captions(), (QStringList{"49.1,8.1 (Erster)", "2,2 (b)", "3,3 (c)"}));
        QCOMPARE(editor.combo("selectionCombo")->currentIndex(), 0);
        QCOMPARE(editor.edit("koordEdit")->text(), QStringLiteral("49.1,8.1"));
        QCOMPARE(editor.find<QPlainTextEdit>("clickEdit")->toPlainText(), QStringLiteral("Zeile 1\nZeile 2"));
        QCOMPARE(editor.edit("opacityEdit")->text(), QStringLiteral("0.25"));
        QCOMPARE(editor.combo("mapTypeCombo")->currentText(), QStringLiteral("Hybrid"));
        QCOMPARE(editor.combo("symbolCombo")->currentText(), QStringLiteral("Stecknadel (pink)"));
        QCOMPARE(editor.find<ColourPickerButton>("colourButton")->colour(), 0xFF0000u);
        // opening stores nothing
        QCOMPARE(editor.markers.at(0), first);
    }

    void typedEditsAreStoredIntoTheSelectedMarker() {
        Editor editor({marker("1,1", "a"), marker("2,2", "b"), marker("3,3", "c")});
        editor.choose("selectionCombo", 2);
        QCOMPARE(editor.edit("koordEdit")->text(), QStringLiteral("3,3"));
        editor.type("descriptionEdit", QString::fromUtf8("Brücke"));
        QCOMPARE(editor.markers.at(2).INTERNAL_DESCRIPTION, std::string("Br\xFC"
                                                                        "cke"));
        QCOMPARE(editor.captions(), (QStringList{"1,1 (a)", "2,2 (b)", QString::fromUtf8("3,3 (Brücke)")}));
        QCOMPARE(editor.combo("selectionCombo")->currentIndex(), 2);

        // Enter in a multi-line field is a line break, stored as CR LF, and the dialog stays open.
        auto* label = editor.find<QPlainTextEdit>("labelEdit");
        label->setFocus();
        QTest::keyClicks(label, "oben");
        QTest::keyClick(label, Qt::Key_Return);
        QTest::keyClicks(label, "unten");
        QCOMPARE(editor.markers.at(2).LABEL_CONTENT, std::string("oben\r\nunten"));
        QVERIFY(editor.dialog->isVisible());

        editor.type("offsetXEdit", "12");
        QCOMPARE(editor.markers.at(2).LABEL_OFFSET_X, 12);
        editor.choose("alignXCombo", 2);
        editor.choose("zoomCombo", 11);
        QCOMPARE(editor.markers.at(2).LABEL_ALIGN_X, 2);
        QCOMPARE(editor.markers.at(2).CONTENTTABLE_ZOOM, 11);
        QTest::keyClick(editor.box("connectCheck"), Qt::Key_Space);
        QCOMPARE(editor.markers.at(2).CONNECT_WITH_NEXT, 1);
        // "Nicht anzeigen" is stored inverted.
        editor.tick("hideIconCheck");
        QCOMPARE(editor.markers.at(2).SHOWICON, 0);
        editor.tick("hideIconCheck");
        QCOMPARE(editor.markers.at(2).SHOWICON, 1);

        // other markers stay as they were

        QCOMPARE(editor.markers.at(1), marker("2,2", "b"));
        // Selecting another marker stores nothing into either.
        const MarkerRecord third = editor.markers.at(2);
        editor.choose("selectionCombo", 1);
        QCOMPARE(editor.edit("descriptionEdit")->text(), QStringLiteral("b"));
        QCOMPARE(editor.markers.at(2), third);
        QCOMPARE(editor.markers.at(1), marker("2,2", "b"));
        QVERIFY(editor.desktop.calls().empty());
    }

    void aLineWidthOfThreeDigitsIsRefusedAtTheThird() {
        Editor editor({marker("1,1", "a")});
        editor.edit("lineWidthEdit")->setFocus();
        editor.edit("lineWidthEdit")->selectAll();
        QTest::keyClick(editor.edit("lineWidthEdit"), Qt::Key_1);
        QCOMPARE(editor.markers.at(0).CONNECT_LINEWIDTH, 1);
        QTest::keyClick(editor.edit("lineWidthEdit"), Qt::Key_5);
        QCOMPARE(editor.markers.at(0).CONNECT_LINEWIDTH, 15);
        QVERIFY(editor.desktop.calls().empty());
        QTest::keyClick(editor.edit("lineWidthEdit"), Qt::Key_0);
        QCOMPARE(editor.desktop.messages(), std::vector<std::string>{kWidthRange});
        QCOMPARE(editor.desktop.calls()[0].icon, MessageIcon::Exclamation);
        QCOMPARE(editor.markers.at(0).CONNECT_LINEWIDTH, 15);
        QCOMPARE(editor.edit("lineWidthEdit")->selectedText(), QStringLiteral("150"));
        QCOMPARE(editor.dialog->focusWidget(), editor.edit("lineWidthEdit"));

        // While it stands, a field before it in the transfer order is stored, one after it is not.
        editor.desktop.clear();
        editor.type("koordEdit", "5,5");
        QCOMPARE(editor.markers.at(0).KOORD, std::string("5,5"));
        editor.tick("contentTableCheck");
        QCOMPARE(editor.markers.at(0).USE_IN_CONTENTTABLE, 1);
        QVERIFY(editor.desktop.messages().size() >= 2);
        for (const std::string& message : editor.desktop.messages()) QCOMPARE(message, kWidthRange);

        // Corrected, the later field's changes are stored again.
        editor.type("lineWidthEdit", "7");
        QCOMPARE(editor.markers.at(0).CONNECT_LINEWIDTH, 7);
        for (const int state : {1, 0}) {
            QTest::keyClick(editor.box("contentTableCheck"), Qt::Key_Space);
            QCOMPARE(editor.markers.at(0).USE_IN_CONTENTTABLE, state);
        }
    }

    // A whole text entered at once (pasted): one message or none, and what the marker keeps.
    void numberFields_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("message");  // empty: none
        QTest::addColumn<double>("stored");
        const char* integer = "Geben Sie bitte eine ganze Zahl ein.";
        const struct {
            const char* row;
            const char* field;
            const char* entered;
            std::string message;
            double stored;
        } rows[] = {
            {"empty width", "lineWidthEdit", "", kNotUnsigned, 9.0},
            {"negative width", "lineWidthEdit", "-3", kNotUnsigned, 9.0},
            {"width beyond 100", "lineWidthEdit", "101", kWidthRange, 9.0},
            {"width 100", "lineWidthEdit", "100", "", 100.0},
            {"width with blanks and plus", "lineWidthEdit", " +12\t", "", 12.0},
            {"empty opacity", "opacityEdit", "", kNotANumber, 0.8},
            {"decimal comma", "opacityEdit", "0,5", kNotANumber, 0.8},
            {"point zero", "opacityEdit", ".0", kNotANumber, 0.8},
            {"point five", "opacityEdit", ".5", "", 0.5},
            {"opacity 1.5", "opacityEdit", "1.5", kOpacityRange, 0.8},
            {"negative offset", "offsetYEdit", "-3", "", -3.0},
            {"letter after digit", "offsetXEdit", "3a", integer, 2.0},
            {"offset beyond 32 bits", "offsetXEdit", "4294967296", integer, 2.0},
        };
        for (const auto& r : rows)
            QTest::newRow(r.row) << QString(r.field) << QString(r.entered)
                                 << QString::fromStdString(r.message) << r.stored;
    }
    void numberFields() {
        QFETCH(QString, field);
        QFETCH(QString, entered);
        QFETCH(QString, message);
        QFETCH(double, stored);
        MarkerRecord start = marker("1,1", "a");
        start.CONNECT_LINEWIDTH = 9;
        start.CONNECT_OPACITY = 0.8;
        start.LABEL_OFFSET_X = 2;
        Editor editor({start});
        QLineEdit* edit = editor.edit(field.toLatin1().constData());
        edit->setFocus();
        edit->selectAll();
        if (entered.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            edit->insert(entered);
        const std::vector<std::string> expected =
            message.isEmpty() ? std::vector<std::string>{} : std::vector<std::string>{message.toStdString()};
        QCOMPARE(editor.desktop.messages(), expected);
        const MarkerRecord& m = editor.markers.at(0);
        QCOMPARE(numberOf(m, field), stored);
        if (!message.isEmpty()) QCOMPARE(edit->selectedText(), edit->text());
    }

    // Typed key by key: the start of a number gets its message, and the next key completes it.
    void numbersTypedKeyByKey_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("shown");  // the field's text afterwards
        QTest::addColumn<double>("stored");
        const QString integer = QStringLiteral("Geben Sie bitte eine ganze Zahl ein.");
        const QString number = QString::fromStdString(kNotANumber);
        const struct {
            const char* row;
            const char* field;
            const char* typed;
            QStringList messages;
            const char* shown;
            double stored;
        } rows[] = {
            // A sign or a point alone leaves the cursor behind it, so the next digit completes it.
            {"negative offset", "offsetYEdit", "-3", {integer}, "-3", -3.0},
            {"point five", "opacityEdit", ".5", {number}, ".5", 0.5},
            // Any other wrong text is selected after its message, so the next key replaces it.
            {"negative width", "lineWidthEdit", "-3", {QString::fromStdString(kNotUnsigned)}, "3", 3.0},
            {"decimal comma",
             "opacityEdit",
             "0,5",
             {number, QString::fromStdString(kOpacityRange)},
             "5",
             0.0},
        };
        for (const auto& r : rows)
            QTest::newRow(r.row) << QString(r.field) << QString(r.typed) << r.messages << QString(r.shown)
                                 << r.stored;
    }
    void numbersTypedKeyByKey() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QStringList, messages);
        QFETCH(QString, shown);
        QFETCH(double, stored);
        MarkerRecord start = marker("1,1", "a");
        start.CONNECT_LINEWIDTH = 9;
        start.CONNECT_OPACITY = 0.8;
        Editor editor({start});
        QLineEdit* edit = editor.edit(field.toLatin1().constData());
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        QStringList said;
        for (const std::string& message : editor.desktop.messages()) said << QString::fromStdString(message);
        QCOMPARE(said, messages);
        QCOMPARE(edit->text(), shown);
        const MarkerRecord& m = editor.markers.at(0);
        QCOMPARE(numberOf(m, field), stored);
    }

    void okRefusesAnInvalidValueAndStoresTheMarkerOptionsOnly() {
        Editor editor({marker("1,1", "a")}, MarkerOptions{0, 0, 1});
        editor.tick("clickHtmlCheck");
        editor.tick("closeOnMouseOutCheck");
        editor.type("opacityEdit", "1.5");
        editor.desktop.clear();
        editor.press("okButton");
        QCOMPARE(editor.desktop.messages(), std::vector<std::string>{kOpacityRange});
        QVERIFY(editor.dialog->isVisible());
        QCOMPARE(editor.current.markerOptions, (MarkerOptions{0, 0, 1}));

        editor.type("opacityEdit", "1");
        // Enter in a one-line field is "OK".
        QTest::keyClick(editor.edit("opacityEdit"), Qt::Key_Return);
        QVERIFY(!editor.dialog->isVisible());
        QCOMPARE(editor.dialog->result(), int(QDialog::Accepted));
        QCOMPARE(editor.current.markerOptions, (MarkerOptions{1, 0, 0}));
        QCOMPARE(editor.markers.at(0).CONNECT_OPACITY, 1.0);
    }

    void enterMeansOkOutsideTheMultiLineFields_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("accepts");
        for (const char* control : {"koordEdit", "cityEdit", "symbolCombo", "zoomCombo", "centerCheck"})
            QTest::newRow(control) << QString(control) << true;
        for (const char* control : {"clickEdit", "overEdit", "labelEdit"})
            QTest::newRow(control) << QString(control) << false;
    }
    void enterMeansOkOutsideTheMultiLineFields() {
        QFETCH(QString, control);
        QFETCH(bool, accepts);
        Editor editor({marker("1,1", "a")});
        QWidget* widget = editor.find<QWidget>(control.toLatin1().constData());
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Return);
        QCOMPARE(editor.dialog->isVisible(), !accepts);
        if (accepts) QCOMPARE(editor.dialog->result(), int(QDialog::Accepted));
    }

    void cancelKeepsTheMarkerOptionsAndTheMarkerEdits_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Abbrechen") << false;
        QTest::newRow("Escape") << true;
    }
    void cancelKeepsTheMarkerOptionsAndTheMarkerEdits() {
        QFETCH(bool, escape);
        Editor editor({marker("1,1", "a")});
        editor.tick("clickHtmlCheck");
        editor.tick("overHtmlCheck");
        editor.type("descriptionEdit", "neu");
        if (escape)
            QTest::keyClick(editor.edit("descriptionEdit"), Qt::Key_Escape);
        else
            editor.press("cancelButton");
        QVERIFY(!editor.dialog->isVisible());
        QCOMPARE(editor.current.markerOptions, MarkerOptions{});
        QCOMPARE(editor.markers.at(0).INTERNAL_DESCRIPTION, std::string("neu"));
    }

    void aMarkerOptionUndoneOnTheScreenBySelectingAnotherMarker() {
        Editor editor({marker("1,1", "a"), marker("2,2", "b")});
        editor.tick("clickHtmlCheck");
        editor.choose("selectionCombo", 1);
        // no transfer since the tick
        QVERIFY(!editor.box("clickHtmlCheck")->isChecked());
        editor.tick("clickHtmlCheck");
        editor.type("categoryEdit", "Museen");  // an edit elsewhere transfers the tick
        editor.choose("selectionCombo", 0);
        QVERIFY(editor.box("clickHtmlCheck")->isChecked());
    }

    void theSymbolListStoresTheChosenIdAndKeepsAnUnknownOne() {
        MarkerRecord unknown = marker("1,1", "a");
        unknown.ICON = "aus-der-datenbank";
        Editor editor({unknown});
        QComboBox* symbols = editor.combo("symbolCombo");
        QCOMPARE(symbols->currentIndex(), 0);
        editor.type("descriptionEdit", "b");
        QCOMPARE(editor.markers.at(0).ICON, std::string("aus-der-datenbank"));
        const struct {
            const char* caption;
            const char* id;
        } picks[] = {{"M\xC3\xBCnzw\xC3\xA4scherei", "convienancestore"},
                     {"Behindert", "wheel_chair_accessible"},
                     {"Postamt (Japan)", "postoffice-jp"},
                     {"Stecknadel (rosa)", "pink-pushpin"},
                     {"", ""}};
        for (const auto& pick : picks) {
            editor.choose("symbolCombo", symbols->findText(QString::fromUtf8(pick.caption)));
            QCOMPARE(editor.markers.at(0).ICON, std::string(pick.id));
        }
    }

    void theListButtonsActOnTheSelectedPosition() {
        MarkerRecord styled = marker("1,1", "a");
        styled.ICON = "bus";
        styled.CONNECT_LINEWIDTH = 7;
        Editor editor({styled, marker("2,2", "b"), marker("3,3", "c")});
        editor.type("koordEdit", "9,9");  // content is not carried over to a new marker
        editor.press("addButton");
        QCOMPARE(editor.markers.count(), std::size_t{4});
        QCOMPARE(editor.markers.at(3).ICON, std::string("bus"));
        QCOMPARE(editor.markers.at(3).CONNECT_LINEWIDTH, 7);
        QCOMPARE(editor.markers.at(3).KOORD, std::string());
        QCOMPARE(editor.captions().last(), QStringLiteral(" ()"));
        QCOMPARE(editor.combo("selectionCombo")->currentIndex(), 3);
        QCOMPARE(editor.edit("koordEdit")->text(), QString());
        // The keys that follow go to the new marker's coordinate.
        QTest::keyClicks(editor.dialog->focusWidget(), "4,5");
        QCOMPARE(editor.markers.at(3).KOORD, std::string("4,5"));

        editor.press("upButton");
        QCOMPARE(editor.captions(), (QStringList{"9,9 (a)", "2,2 (b)", "4,5 ()", "3,3 (c)"}));
        QCOMPARE(editor.combo("selectionCombo")->currentIndex(), 2);
        editor.press("deleteButton");
        QCOMPARE(editor.captions(), (QStringList{"9,9 (a)", "2,2 (b)", "3,3 (c)"}));
        QCOMPARE(editor.combo("selectionCombo")->currentIndex(), 2);
        QCOMPARE(editor.edit("koordEdit")->text(), QStringLiteral("3,3"));
        editor.press("deleteButton");
        QCOMPARE(editor.combo("selectionCombo")->currentIndex(), -1);
        QCOMPARE(editor.edit("koordEdit")->text(), QString());
        editor.choose("selectionCombo", 0);
        editor.press("downButton");
        QCOMPARE(editor.captions(), (QStringList{"2,2 (b)", "9,9 (a)"}));
        QCOMPARE(editor.combo("selectionCombo")->currentIndex(), 1);
        editor.press("deleteAllButton");
        QVERIFY(editor.markers.empty());
        QCOMPARE(editor.combo("selectionCombo")->count(), 0);
        QCOMPARE(editor.edit("lineWidthEdit")->text(), QStringLiteral("4"));
    }

    void theColourButtonSetsTheLineColour() {
        Editor editor({marker("1,1", "a"), marker("2,2", "b")});
        auto* colour = editor.find<ColourPickerButton>("colourButton");
        emit colour->colourChanged(0x0000FF);  // what the picker reports after the user's choice
        QCOMPARE(editor.markers.at(0).CONNECT_COLOR, 0x0000FFu);
        QCOMPARE(editor.markers.at(1).CONNECT_COLOR, 255u);
    }

    void suggestionsAndInsertingTheTypedCity() {
        Editor editor({marker("1,1", "a")});
        editor.press("insertButton");  // no suggestion yet: nothing
        QCOMPARE(editor.markers.count(), std::size_t{1});

        editor.type("cityEdit", "Wien");
        editor.press("suggestButton");
        QComboBox* suggestions = editor.combo("suggestionCombo");
        QCOMPARE(suggestions->count(), 2);
        QCOMPARE(suggestions->itemText(0), QString::fromUtf8("Wien, Österreich"));
        QCOMPARE(suggestions->itemText(1), QStringLiteral("Wien, Deutschland"));
        QCOMPARE(suggestions->currentIndex(), 0);
        editor.choose("suggestionCombo", 1);

        editor.find<QLineEdit>("cityEdit")->setFocus();
        QTest::keyClicks(editor.edit("cityEdit"), " ");  // typed after the lookup: taken as it stands
        editor.press("insertButton");
        QCOMPARE(editor.markers.count(), std::size_t{2});
        QCOMPARE(editor.markers.at(1).KOORD, std::string(kWienD));
        QCOMPARE(editor.markers.at(1).INTERNAL_DESCRIPTION, std::string("Wien "));
        QCOMPARE(editor.captions().last(), QString::fromUtf8(kWienD) + " (Wien )");
        QCOMPARE(editor.combo("selectionCombo")->currentIndex(), 1);
        QCOMPARE(editor.edit("koordEdit")->text(), QString::fromUtf8(kWienD));

        editor.type("cityEdit", "Atlantis");
        editor.press("suggestButton");
        QCOMPARE(suggestions->count(), 0);
        editor.press("insertButton");
        QCOMPARE(editor.markers.count(), std::size_t{2});
    }

    void importsACsvFileThroughTheLibrary() {
        MarkerRecord centred = marker("1,1", "vorher");
        centred.CENTERVALUE = 1;
        Editor editor({centred});
        QVERIFY(editor.bridge.ready());
        editor.choose("symbolCombo", editor.combo("symbolCombo")->findText("Bus"));
        editor.type("categoryEdit", "Importiert");
        const std::string csv = editor.folder.file("orte.csv");
        writeFile(csv, "Ort;Land;Startwert\nHeidelberg;D;1\n Wien ;A;0\nAtlantis;D;0\n");

        // The library's own dialog: choose the file, keep the proposed links, "OK".
        bool shown = false;
        QTimer timer;
        timer.setInterval(5);
        connect(&timer, &QTimer::timeout, [&] {
            auto* link = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!link || shown) return;
            shown = true;
            auto* source = link->findChild<QLineEdit*>(QStringLiteral("sourceEdit"));
            source->setText(QString::fromStdString(csv));
            QTest::keyClick(source, Qt::Key_Return);
            link->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            if (link->isVisible()) link->reject();  // never leave a test hanging on it
        });
        timer.start();
        editor.press("importButton");
        timer.stop();
        QVERIFY(shown);
        QCOMPARE(editor.markers.count(), std::size_t{3});
        const MarkerRecord& heidelberg = editor.markers.at(1);
        QCOMPARE(heidelberg.KOORD, std::string(kHeidelberg));
        QCOMPARE(heidelberg.INTERNAL_DESCRIPTION, std::string("Heidelberg, D"));
        QCOMPARE(heidelberg.CENTERVALUE, 1);
        QCOMPARE(editor.markers.at(0).CENTERVALUE, 0);
        QCOMPARE(heidelberg.ICON, std::string("bus"));
        QCOMPARE(heidelberg.CATEGORY, std::string("Importiert"));
        QCOMPARE(editor.markers.at(2).KOORD, std::string(kWienA));
        QCOMPARE(editor.markers.at(2).INTERNAL_DESCRIPTION, std::string("Wien, A"));
        QCOMPARE(editor.captions(), (QStringList{"1,1 (vorher)", QString(kHeidelberg) + " (Heidelberg, D)",
                                                 QString(kWienA) + " (Wien, A)"}));
        QCOMPARE(editor.combo("selectionCombo")->currentIndex(), 0);
        QCOMPARE(editor.edit("descriptionEdit")->text(), QStringLiteral("vorher"));
        // What the import did is said; the record found in no index is counted, not lost in silence.
        QCOMPARE(editor.desktop.messages(),
                 std::vector<std::string>{"2 Markierungen hinzugef\xFCgt, 1 Datensatz \xFC"
                                          "bersprungen.\nNach Adresse platziert: 0, nach Ort: 2, nicht "
                                          "platziert: 1."});
    }

    void theWebAndHelpButtons() {
        Editor editor;
        editor.press("findCoordinateButton");
        editor.press("helpButton");
        QCOMPARE(editor.desktop.texts(RecordingDesktop::Kind::OpenUrl),
                 std::vector<std::string>{std::string(MarkerDialog::kCoordinateSearchUrl)});
        QCOMPARE(editor.desktop.calls().back().kind, RecordingDesktop::Kind::Help);
        QCOMPARE(editor.desktop.calls().back().contextId, 1500);
        QVERIFY(editor.dialog->isVisible());
    }

    void everyFieldIsNamedByItsLabel() {
        Editor editor;
        const struct {
            const char* control;
            const char* name;
        } fields[] = {
            {"selectionCombo", "Auswahl:"},
            {"koordEdit", "Koordinate (Latitude, Longitude):"},
            {"lineWidthEdit", "Linienbreite (px):"},
            {"opacityEdit", "Deckkraft (0.0-1.0):"},
            {"descriptionEdit", "Beschreibung:"},
            {"symbolCombo", "Symbol:"},
            {"cityEdit", "Stadt:"},
            {"suggestionCombo", "Vorschl\xC3\xA4ge"},
            {"categoryEdit",
             "\xC3\x9C"
             "berschrift:"},
            {"zoomCombo", "Zoom:"},
            {"mapTypeCombo", "Kartentyp:"},
            {"clickEdit", "Klick:"},
            {"overEdit", "MouseOver:"},
            {"labelEdit", "Label:"},
            {"offsetXEdit", "Links:"},
            {"offsetYEdit", "Oben:"},
            {"alignXCombo", "Ausrichtung horz."},
            {"alignYCombo", "Ausrichtung vert."},
            {"hideIconCheck", "Nicht anzeigen"},
            {"helpButton", "Hilfe"},
            {"importButton", "Aus Datenbank importieren..."},
        };
        for (const auto& field : fields) {
            QAccessibleInterface* accessible =
                QAccessible::queryAccessibleInterface(editor.find<QWidget>(field.control));
            QVERIFY(accessible);
            // A field is named by its label: a list, on this platform, through its label relation.
            QWidget* widget = editor.find<QWidget>(field.control);
            QString name = widget->accessibleName();
            if (name.isEmpty()) name = accessible->text(QAccessible::Name);
            for (const auto& [label, relation] : accessible->relations(QAccessible::Label)) {
                if (auto* text = qobject_cast<QLabel*>(label->object()); text && text->buddy() == widget)
                    name = label->text(QAccessible::Name);
            }
            QCOMPARE(name, QString::fromUtf8(field.name));
        }
        // The two pairs of boxes with the same caption say which text they belong to.
        const auto description = [&](const char* name) {
            return QAccessible::queryAccessibleInterface(editor.box(name))->text(QAccessible::Description);
        };
        QVERIFY(description("clickHtmlCheck").contains("Klick:"));
        QVERIFY(description("overHtmlCheck").contains("MouseOver:"));
        QVERIFY(description("clickRouteCheck") != description("overRouteCheck"));
    }

    void theEmptyEntriesOfTheListsAreAnnounced() {
        Editor editor;
        // A screen reader reads an entry of an open list by its accessible name; the empty first entries
        // say what they stand for.
        for (const char* name : {"symbolCombo", "zoomCombo", "mapTypeCombo"}) {
            QComboBox* list = editor.combo(name);
            QAccessibleInterface* view = QAccessible::queryAccessibleInterface(list->view());
            QVERIFY(view && view->tableInterface());
            QAccessibleInterface* first = view->tableInterface()->cellAt(0, 0);
            QVERIFY2(first && !first->text(QAccessible::Name).isEmpty(), name);
            QCOMPARE(list->itemText(0), QString());
        }
    }

    void eachMnemonicLeadsToOneControl() {
        Editor editor;
        // Two controls on one letter make Alt+letter only move the focus between them, pressing neither.
        QMap<QChar, QString> owners;
        const auto claim = [&](const QString& caption, const QString& control) {
            const qsizetype amp = caption.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
            if (amp < 0) return;
            const QChar letter = caption.at(amp + 1).toLower();
            QVERIFY2(!owners.contains(letter),
                     qPrintable(control + " and " + owners.value(letter) + " share Alt+" + letter));
            owners.insert(letter, control);
        };
        for (const QLabel* label : editor.dialog->findChildren<QLabel*>())
            claim(label->text(), label->objectName());
        for (const QAbstractButton* button : editor.dialog->findChildren<QAbstractButton*>())
            claim(button->text(), button->objectName());

        // A label's mnemonic moves to its field; a button's presses it.
        const struct {
            Qt::Key key;
            const char* field;
        } labels[] = {{Qt::Key_X, "lineWidthEdit"}, {Qt::Key_L, "clickEdit"}, {Qt::Key_B, "labelEdit"}};
        for (const auto& [key, field] : labels) {
            QTest::keyClick(editor.dialog.get(), key, Qt::AltModifier);
            QCOMPARE(editor.dialog->focusWidget()->objectName(), QString::fromLatin1(field));
        }
        editor.edit("cityEdit")->setText(QStringLiteral("Heidelberg"));
        QTest::keyClick(editor.dialog.get(), Qt::Key_V, Qt::AltModifier);
        QTRY_COMPARE(editor.combo("suggestionCombo")->count(), 1);
        QTest::keyClick(editor.dialog.get(), Qt::Key_H, Qt::AltModifier);
        QTRY_VERIFY(!editor.desktop.calls().empty());
        QCOMPARE(editor.desktop.calls().back().kind, RecordingDesktop::Kind::Help);
    }

    void screenshots() {
        MarkerRecord shown = marker("49.41,8.69",
                                    "Heidelberg, Alte Br\xFC"
                                    "cke");
        shown.CLICK_DESCRIPTION =
            "<b>Alte Br\xFC"
            "cke</b>\r\nseit 1788";
        shown.OVER_DESCRIPTION = "Heidelberg";
        shown.LABEL_CONTENT =
            "Br\xFC"
            "cke";
        shown.ICON = "bus";
        shown.CATEGORY = "Sehensw\xFCrdigkeiten";
        shown.CONNECT_WITH_NEXT = 1;
        Editor editor({shown, marker("49.4,8.7", "Schloss")});
        QVERIFY(QTest::qWaitForWindowExposed(editor.dialog.get()));
        // At its default size the editor fits a screen of 1024 x 768 with its frame.
        QVERIFY(editor.dialog->width() <= 1000);
        QVERIFY(editor.dialog->height() <= 700);
        // Left in the build folder, where the other dialogs' pictures are.
        const QString folder = QStringLiteral(PINFORGE_SCREENSHOT_DIR);
        QDir().mkpath(folder);
        QVERIFY(editor.dialog->grab().save(folder + "/marker-editor.png"));
        QComboBox* symbols = editor.combo("symbolCombo");
        symbols->showPopup();
        QApplication::processEvents();
        QVERIFY(symbols->view()->window()->grab().save(folder + "/marker-editor-symbols.png"));
        symbols->hidePopup();
        editor.dialog->resize(editor.dialog->size() * 1.4);
        QApplication::processEvents();
        QVERIFY(editor.dialog->grab().save(folder + "/marker-editor-large.png"));
    }
};

QTEST_MAIN(MarkerDialogTest)
#include "MarkerDialogTest.moc"
