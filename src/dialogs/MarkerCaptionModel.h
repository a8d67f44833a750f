#pragma once
// The entries of the marker editor's selection list "Auswahl:" as a Qt list model over the captions
// MarkerEditing keeps, so a list of ten thousand markers is neither copied into the combo box nor
// rebuilt when one entry changes. MarkerEditing changes the captions first and tells the editor
// afterwards; the editor then calls the matching notification here, which the view answers by asking
// again for the entries concerned only.

#include <QAbstractListModel>

#include <cstddef>
#include <string>
#include <vector>

namespace pinforge {

class MarkerCaptionModel : public QAbstractListModel {
    Q_OBJECT
public:
    // `captions` (Windows-1252) must outlive the model.
    explicit MarkerCaptionModel(const std::vector<std::string>& captions, QObject* parent = nullptr)
        : QAbstractListModel(parent), m_captions(captions) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Any caption and the number of entries changed.
    void captionsReset();
    // Entries from `first` to the end were appended.
    void captionsAppended(std::size_t first);
    // Entry `position` was removed.
    void captionRemoved(std::size_t position);
    // The captions of entries `first` to `last` changed.
    void captionsChanged(std::size_t first, std::size_t last);

private:
    const std::vector<std::string>& m_captions;
    int m_rows = 0;  // the number of rows the view knows of
};

}  // namespace pinforge
