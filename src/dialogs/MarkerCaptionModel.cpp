#include "dialogs/MarkerCaptionModel.h"

#include "dialogs/QtDesktop.h"

namespace pinforge {

int MarkerCaptionModel::rowCount(const QModelIndex& parent) const {
    // The view learns of a change after the captions changed, so between the two it is told the number
    // of rows it was last told of.
    return parent.isValid() ? 0 : m_rows;
}

QVariant MarkerCaptionModel::data(const QModelIndex& index, int role) const {
    const auto row = static_cast<std::size_t>(index.row());
    if (!index.isValid() || row >= m_captions.size()) return {};
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != Qt::ToolTipRole) return {};
    return toQString(m_captions[row]);
}

void MarkerCaptionModel::captionsReset() {
    beginResetModel();
    m_rows = static_cast<int>(m_captions.size());
    endResetModel();
}

void MarkerCaptionModel::captionsAppended(std::size_t first) {
    const int size = static_cast<int>(m_captions.size());
    if (static_cast<int>(first) != m_rows || size < m_rows) return captionsReset();
    if (size == m_rows) return;
    beginInsertRows(QModelIndex(), m_rows, size - 1);
    m_rows = size;
    endInsertRows();
}

void MarkerCaptionModel::captionRemoved(std::size_t position) {
    const int row = static_cast<int>(position);
    if (row >= m_rows || static_cast<int>(m_captions.size()) != m_rows - 1) return captionsReset();
    beginRemoveRows(QModelIndex(), row, row);
    m_rows -= 1;
    endRemoveRows();
}

void MarkerCaptionModel::captionsChanged(std::size_t first, std::size_t last) {
    if (static_cast<int>(m_captions.size()) != m_rows) return captionsReset();
    if (last >= m_captions.size() || first > last) return;
    emit dataChanged(index(static_cast<int>(first)), index(static_cast<int>(last)));
}

}  // namespace pinforge
