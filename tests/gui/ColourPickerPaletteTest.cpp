// The palette table, the arrow-key moves and the popup's geometry: rules that need no window.

#include <QtTest>

#include "widgets/ColourPalette.h"
#include "widgets/ColourPickerAccessible.h"
#include "widgets/ColourPopupGeometry.h"

using namespace pinforge;

Q_DECLARE_METATYPE(pinforge::ColourCell)
Q_DECLARE_METATYPE(pinforge::ArrowKey)

namespace {
ColourCell cell(int row, int column) {
    return {row, column};
}
}  // namespace

class ColourPickerPaletteTest : public QObject {
    Q_OBJECT
private slots:
    void theTableHoldsTheColoursInTheirPlaces() {
        ColourPalette palette;
        QCOMPARE(palette.colour(cell(0, 0)), 0x400080u);  // #800040, red in the low byte
        QCOMPARE(palette.colour(cell(5, 0)), 0xED9564u);  // #6495ED
        QCOMPARE(palette.name(cell(5, 0)), std::string("Kornblumenblau"));
        QCOMPARE(palette.name(cell(6, 7)), std::string("Weiß"));
        QCOMPARE(palette.name(cell(12, 7)), std::string("Benutzerdefinierte Farbe 16"));
        QCOMPARE(fixedColourName(0x0000FF), std::string("Rot"));
        QCOMPARE(fixedColourName(0x123456), std::string());
    }

    void findsTheFirstCellOfAColourAndNeverAPlaceholder() {
        ColourPalette palette;
        // Custom colours start white and the placeholders of rows 9-10 are silver: neither may win.
        QCOMPARE(palette.find(kWhite), cell(6, 7));
        QCOMPARE(palette.find(kSilver), cell(6, 3));
        QCOMPARE(palette.find(0x123456), kNoCell);

        // Every system entry takes what the resolver says for its index; the first one is found.
        palette.setSystemColours([](int index) { return index == 1 ? 0x123456u : 0x654321u + index; });
        QCOMPARE(palette.colour(cell(8, 7)), 0x123456u);      // "Desktop", index 1
        QCOMPARE(palette.colour(cell(7, 0)), 0x654321u + 5);  // "Fenster", index 5
        QCOMPARE(ColourPalette::systemIndex(cell(8, 0)), 15);
        QCOMPARE(palette.find(0x123456), cell(8, 7));

        CustomColours custom;
        custom.fill(0xABCDEF);
        custom[9] = 0x010203;
        palette.setCustomColours(custom);
        QCOMPARE(palette.customColours(), custom);
        QCOMPARE(palette.find(0x010203), cell(12, 1));
        QCOMPARE(palette.find(0xABCDEF), cell(11, 0));
    }

    void arrowKeysMove_data() {
        QTest::addColumn<ColourCell>("from");
        QTest::addColumn<ArrowKey>("key");
        QTest::addColumn<ColourCell>("to");
        QTest::newRow("left") << cell(3, 4) << ArrowKey::Left << cell(3, 3);
        QTest::newRow("left wraps in the row") << cell(3, 0) << ArrowKey::Left << cell(3, 7);
        QTest::newRow("right wraps in the row") << cell(11, 7) << ArrowKey::Right << cell(11, 0);
        QTest::newRow("left from nothing: the last cell") << kNoCell << ArrowKey::Left << cell(12, 7);
        QTest::newRow("right from nothing: the first cell") << kNoCell << ArrowKey::Right << cell(0, 0);
        QTest::newRow("up from nothing") << kNoCell << ArrowKey::Up << cell(12, 7);
        QTest::newRow("down from nothing") << kNoCell << ArrowKey::Down << cell(0, 0);
        QTest::newRow("up") << cell(5, 6) << ArrowKey::Up << cell(4, 6);
        QTest::newRow("up from row 0 to the last row") << cell(0, 6) << ArrowKey::Up << cell(12, 6);
        QTest::newRow("down from the last row to row 0") << cell(12, 3) << ArrowKey::Down << cell(0, 3);
        QTest::newRow("down from row 8 to the custom box") << cell(8, 5) << ArrowKey::Down << kCustomBox;
        QTest::newRow("up from the custom box to row 8") << kCustomBox << ArrowKey::Up << cell(8, 0);
        QTest::newRow("down from the custom box") << kCustomBox << ArrowKey::Down << cell(11, 0);
        QTest::newRow("up to the custom box") << cell(11, 4) << ArrowKey::Up << kCustomBox;
        QTest::newRow("the custom box is one cell") << kCustomBox << ArrowKey::Left << kCustomBox;
        QTest::newRow("from the separator as from nothing") << cell(9, 3) << ArrowKey::Right << cell(0, 0);
    }
    void arrowKeysMove() {
        QFETCH(ColourCell, from);
        QFETCH(ArrowKey, key);
        QFETCH(ColourCell, to);
        QCOMPARE(moveInPalette(from, key), to);
    }

    void positionsFindTheirCells_data() {
        QTest::addColumn<int>("textHeight");
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<ColourCell>("expected");
        // Margin 2, cells of 18: cell (r, c) spans x 2 + 18c .. +17, y 2 + 18r .. +17.
        QTest::newRow("first cell, first pixel") << 12 << QPoint(2, 2) << cell(0, 0);
        QTest::newRow("first cell, last pixel") << 12 << QPoint(19, 19) << cell(0, 0);
        QTest::newRow("next cell") << 12 << QPoint(20, 20) << cell(1, 1);
        QTest::newRow("the margin") << 12 << QPoint(1, 40) << kNoCell;
        QTest::newRow("the right margin") << 12 << QPoint(146, 40) << kNoCell;
        QTest::newRow("outside above") << 12 << QPoint(40, -5) << kNoCell;
        QTest::newRow("outside below") << 12 << QPoint(40, 300) << kNoCell;
        QTest::newRow("the separator") << 12 << QPoint(60, 2 + 9 * 18) << cell(9, 3);
        QTest::newRow("the custom box") << 12 << QPoint(140, 2 + 10 * 18 + 15) << kCustomBox;
        QTest::newRow("below a short custom box") << 12 << QPoint(140, 2 + 10 * 18 + 16) << kNoCell;
        QTest::newRow("a custom colour") << 12 << QPoint(145, 2 + 11 * 18) << cell(11, 7);
        // A caption 17 high makes the box 21: it reaches 3 pixels into row 11, which moves down.
        QTest::newRow("a tall custom box") << 17 << QPoint(30, 2 + 11 * 18 + 2) << kCustomBox;
        QTest::newRow("the custom row below it") << 17 << QPoint(30, 2 + 11 * 18 + 3) << cell(11, 1);
        QTest::newRow("the last row below it") << 17 << QPoint(30, 2 + 13 * 18 + 2) << cell(12, 1);
    }
    void positionsFindTheirCells() {
        QFETCH(int, textHeight);
        QFETCH(QPoint, pos);
        QFETCH(ColourCell, expected);
        const ColourPopupGeometry layout(2, QSize(100, textHeight));
        QCOMPARE(layout.cellAt(pos), expected);
        if (expected.isColour()) QVERIFY(layout.cellRect(expected).contains(pos));
    }

    void thePopupIsSizedForItsRowsAndCaption() {
        QCOMPARE(ColourPopupGeometry(2, QSize(100, 12)).size(), QSize(148, 238));
        QCOMPARE(ColourPopupGeometry(2, QSize(100, 17)).size(), QSize(148, 241));
        QCOMPARE(ColourPopupGeometry(2, QSize(200, 12)).size(), QSize(204, 238));
        QCOMPARE(ColourPopupGeometry(2, QSize(200, 12)).customBoxRect(), QRect(2, 182, 200, 16));
        QCOMPARE(ColourPopupGeometry(6, QSize(100, 12)).cellSize(), 19);  // 2 x margin + 7 when larger
    }

    void thePopupStaysOnTheScreen_data() {
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<QPoint>("expected");
        // A 148 x 238 popup on a 1000 x 700 work area starting at (0, 20).
        QTest::newRow("below the anchor's left edge") << QRect(100, 100, 80, 24) << QPoint(100, 124);
        QTest::newRow("above when there is no room below") << QRect(100, 600, 80, 24) << QPoint(100, 362);
        QTest::newRow("pushed in from the right edge") << QRect(950, 100, 80, 24) << QPoint(852, 124);
        QTest::newRow("pushed in from the left edge") << QRect(-30, 100, 80, 24) << QPoint(0, 124);
        QTest::newRow("no room above or below: inside") << QRect(100, 200, 80, 480) << QPoint(100, 482);
    }
    void thePopupStaysOnTheScreen() {
        QFETCH(QRect, anchor);
        QFETCH(QPoint, expected);
        QCOMPARE(popupPosition(anchor, QSize(148, 238), QRect(0, 20, 1000, 700)), expected);
    }

    void accessibleChildrenAreTheCellsInTableOrder() {
        QList<ColourCell> cells;
        for (int i = 0; i < kAccessibleChildCount; ++i) {
            const ColourCell c = cellOfAccessibleChild(i);
            QVERIFY(c.isColour() || c.isCustomBox());
            QCOMPARE(accessibleChildIndex(c), i);
            if (!cells.isEmpty()) QVERIFY(cells.last().index() < c.index());
            cells << c;
        }
        QCOMPARE(accessibleChildIndex(cell(9, 2)), -1);
    }
};

QTEST_APPLESS_MAIN(ColourPickerPaletteTest)
#include "ColourPickerPaletteTest.moc"
