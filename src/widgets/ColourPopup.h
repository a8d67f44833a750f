#pragma once
// The palette popup of the colour button: a `Qt::Popup` window of its own, opened at the button's
// bottom-left corner, owned and deleted by the button (its parent widget).
//
// It shows the palette with the initial colour's cell sunken ("chosen") and the cell under the mouse or
// the keyboard raised ("hot"). Moving onto a colour makes it the pending colour and reports it through
// `previewed`; moving onto "Benutzerdefiniert..." previews the initial colour. Return or a release inside
// accepts the pending colour, Escape or a click outside cancels; either ends the popup once: it hides and
// emits `accepted` or `cancelled` exactly one time. Accepting the separator keeps the popup open;
// accepting "Benutzerdefiniert..." opens the colour dialog with the custom colours, and a colour taken
// there is accepted (its cancel leaves the popup open).

#include <QColorDialog>
#include <QFont>
#include <QPointer>
#include <QWidget>
#include <cstdint>

#include "widgets/ColourPalette.h"
#include "widgets/ColourPopupGeometry.h"

namespace pinforge {

class ColourPopup : public QWidget {
    Q_OBJECT
public:
    // A hidden popup on `initial` with the owner's custom colours; `owner` must not be null.
    ColourPopup(std::uint32_t initial, const CustomColours& customColours, QWidget* owner);
    ~ColourPopup() override;

    // Places the popup at the owner's bottom-left corner, kept on the owner's screen, and shows it.
    void popUp();

    // Makes `cell` hot and accepts it, as a click on it would (for assistive technology).
    void activate(ColourCell cell);

    std::uint32_t initialColour() const { return m_initial; }
    std::uint32_t pendingColour() const { return m_pending; }
    ColourCell hotCell() const { return m_hot; }
    ColourCell chosenCell() const { return m_chosen; }
    const ColourPalette& colourPalette() const { return m_palette; }
    const ColourPopupGeometry& layout() const { return m_layout; }
    // The custom colours as they stand, changed by the colour dialog; the owner takes them back at the end.
    CustomColours customColours() const { return m_palette.customColours(); }
    // The colour dialog of "Benutzerdefiniert..." while it is open, else null.
    QColorDialog* colourDialog() const { return m_dialog; }

    static QString customBoxText();

signals:
    void previewed(std::uint32_t colour);
    void accepted(std::uint32_t colour);
    void cancelled(std::uint32_t colour);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void setHot(ColourCell cell);
    void accept();
    void cancel();
    void finish(bool accepted);
    void openColourDialog();
    void colourDialogFinished(int result);
    QString tipFor(ColourCell cell) const;
    void paintCell(QPainter& painter, ColourCell cell) const;

    ColourPalette m_palette;
    QFont m_customFont;
    ColourPopupGeometry m_layout;
    std::uint32_t m_initial;
    std::uint32_t m_pending;
    ColourCell m_hot = kNoCell;
    ColourCell m_chosen = kNoCell;
    QPointer<QColorDialog> m_dialog;
    bool m_ended = false;
};

}  // namespace pinforge
