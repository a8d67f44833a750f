#pragma once
// The "Farbe" button: shows a colour and, when clicked (or on F4 / Alt+Down), opens a palette popup to
// choose another. Colours are COLORREF values (red in the low byte); 0xFF000000 stands for the
// application-workspace colour of the system palette.
//
// The button owns its popup (at most one at a time) and 16 custom colours that it lends to every popup it
// opens; they live as long as the button and are not saved. The signals follow the popup's ending:
//   accepted:  closedUp, selectionAccepted, then colourChanged when the colour differs from the one shown;
//   cancelled: the colour from before the popup is shown again, then closedUp, selectionCancelled.
// A preview in the popup (the mouse over a colour) changes nothing on the button. Disabling the button
// cancels an open popup; hiding it (its dialog closing) closes the popup without any signal.

#include <QPointer>
#include <QPushButton>
#include <array>
#include <cstdint>

namespace pinforge {

class ColourPopup;

class ColourPickerButton : public QPushButton {
    Q_OBJECT
public:
    explicit ColourPickerButton(QWidget* parent = nullptr);
    ~ColourPickerButton() override;

    // The colour of the button; it stays the same while the button is disabled (which shows silver).
    std::uint32_t colour() const { return m_colour; }
    // Shows `colour` at once.
    void setColour(std::uint32_t colour);

    // The 16 custom colours of this button, lent to its popup; white at first, never saved.
    const std::array<std::uint32_t, 16>& customColours() const { return m_customColours; }

    // The open popup, or null.
    ColourPopup* popup() const;

signals:
    void droppedDown(std::uint32_t colour);         // the popup opened on the current colour
    void closedUp(std::uint32_t colour);            // the popup closed (before accepted or cancelled)
    void selectionAccepted(std::uint32_t colour);   // a colour was accepted
    void colourChanged(std::uint32_t colour);       // the accepted colour differs from the one before
    void selectionCancelled(std::uint32_t colour);  // the popup was cancelled; the colour was restored

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void dropDown();
    void popupAccepted(std::uint32_t colour);
    void popupCancelled(std::uint32_t colour);
    void takeBackPopup();

    std::uint32_t m_colour = 0xFFFFFF;
    std::array<std::uint32_t, 16> m_customColours{};
    QPointer<ColourPopup> m_popup;
};

}  // namespace pinforge
