#include "widgets/ColourPopupGeometry.h"

#include <algorithm>

namespace pinforge {
namespace {
constexpr int kMinimumCell = 18;
}

ColourPopupGeometry::ColourPopupGeometry(int margin, QSize customText)
    : m_margin(margin),
      m_cell(std::max(kMinimumCell, 2 * margin + 7)),
      m_customBoxHeight(customText.height() + 2 * margin),
      m_shift(std::max(0, m_customBoxHeight - m_cell)) {
    const int width = std::max(2 * m_margin + kPaletteColumns * m_cell, customText.width() + 2 * m_margin);
    m_size = QSize(width, 2 * m_margin + kPaletteRows * m_cell + m_shift);
}

int ColourPopupGeometry::rowTop(int row) const {
    return m_margin + row * m_cell + (row > kCustomBoxRow ? m_shift : 0);
}

QRect ColourPopupGeometry::cellRect(ColourCell cell) const {
    return QRect(m_margin + cell.column * m_cell, rowTop(cell.row), m_cell, m_cell);
}

QRect ColourPopupGeometry::separatorRect() const {
    return QRect(m_margin, rowTop(kSeparatorRow), kPaletteColumns * m_cell, m_cell);
}

QRect ColourPopupGeometry::customBoxRect() const {
    return QRect(m_margin, rowTop(kCustomBoxRow), m_size.width() - 2 * m_margin, m_customBoxHeight);
}

ColourCell ColourPopupGeometry::cellAt(QPoint pos) const {
    if (customBoxRect().contains(pos)) return kCustomBox;
    const int column = (pos.x() - m_margin) / m_cell;
    if (pos.x() < m_margin || column >= kPaletteColumns) return kNoCell;
    for (int row = 0; row < kPaletteRows; ++row) {
        if (row == kCustomBoxRow || pos.y() < rowTop(row) || pos.y() >= rowTop(row) + m_cell) continue;
        return {row, column};
    }
    return kNoCell;
}

QPoint popupPosition(const QRect& anchor, QSize size, const QRect& available) {
    int y = anchor.bottom() + 1;
    if (y + size.height() > available.bottom() + 1 && anchor.top() - size.height() >= available.top())
        y = anchor.top() - size.height();
    y = std::clamp(y, available.top(), std::max(available.top(), available.bottom() + 1 - size.height()));
    const int x = std::clamp(anchor.left(), available.left(),
                             std::max(available.left(), available.right() + 1 - size.width()));
    return {x, y};
}

}  // namespace pinforge
