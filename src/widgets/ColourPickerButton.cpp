#include "widgets/ColourPickerButton.h"

namespace pinforge {

ColourPickerButton::ColourPickerButton(QWidget* parent) : QPushButton(parent) {
    m_customColours.fill(0xFFFFFF);
}

void ColourPickerButton::setColour(std::uint32_t colour) {
    m_colour = colour;
    update();
}

}  // namespace pinforge
