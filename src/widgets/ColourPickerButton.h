#pragma once
// The "Farbe" button: shows a colour and, when clicked, opens a palette popup to choose another.
// Colours are COLORREF values (red in the low byte); 0xFF000000 stands for the application-workspace
// colour of the system palette.

#include <QPushButton>
#include <array>
#include <cstdint>

namespace pinforge {

class ColourPickerButton : public QPushButton {
    Q_OBJECT
public:
    explicit ColourPickerButton(QWidget* parent = nullptr);

    std::uint32_t colour() const { return m_colour; }
    // Shows `colour` at once; it is also the colour restored when the button is enabled again.
    void setColour(std::uint32_t colour);

    // The 16 custom colours of this button, lent to its popup; white at first, never saved.
    const std::array<std::uint32_t, 16>& customColours() const { return m_customColours; }

signals:
    void droppedDown(std::uint32_t colour);         // the popup opened on the current colour
    void closedUp(std::uint32_t colour);            // the popup closed (before accepted or cancelled)
    void selectionAccepted(std::uint32_t colour);   // a colour was accepted
    void colourChanged(std::uint32_t colour);       // the accepted colour differs from the one before
    void selectionCancelled(std::uint32_t colour);  // the popup was cancelled; the colour was restored

private:
    std::uint32_t m_colour = 0xFFFFFF;
    std::array<std::uint32_t, 16> m_customColours{};
};

}  // namespace pinforge
