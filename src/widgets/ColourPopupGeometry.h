#pragma once
// Where the parts of the colour popup lie, in the popup's own coordinates, and where the popup goes on the
// screen. The one position-to-cell function, `cellAt`, serves both the hover highlight and the click.
//
// Cells are `cell` pixels square from (margin, margin), 8 to a row. The separator takes row 9; the
// "Benutzerdefiniert..." box starts at row 10 across the width inside the margins and is as tall as its
// text plus two margins. Should that be taller than a cell, the custom rows below move down by the
// difference, so the box never covers them.

#include <QPoint>
#include <QRect>
#include <QSize>

#include "widgets/ColourPalette.h"

namespace pinforge {

class ColourPopupGeometry {
public:
    // `margin` is the width of a raised edge; `customText` the size of the "Benutzerdefiniert..." caption.
    ColourPopupGeometry(int margin, QSize customText);

    int margin() const { return m_margin; }
    int cellSize() const { return m_cell; }
    QSize size() const { return m_size; }

    // Requires: cell.isColour().
    QRect cellRect(ColourCell cell) const;
    QRect separatorRect() const;
    QRect customBoxRect() const;

    // The cell under `pos`: a colour cell, `kCustomBox`, a cell of the separator row, or `kNoCell`
    // (outside the popup, on its margins, or between the parts).
    ColourCell cellAt(QPoint pos) const;

private:
    int rowTop(int row) const;

    int m_margin;
    int m_cell;
    int m_customBoxHeight;
    int m_shift;  // how far rows 11-12 move down under a tall custom box
    QSize m_size;
};

// The top-left corner of a popup of `size` opened from `anchor` (both in screen coordinates): at the
// anchor's bottom-left corner, above the anchor when there is no room below, and pushed inside
// `available` (the screen's work area) wherever it would stick out.
QPoint popupPosition(const QRect& anchor, QSize size, const QRect& available);

}  // namespace pinforge
