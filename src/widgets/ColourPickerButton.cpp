#include "widgets/ColourPickerButton.h"

#include <qdrawutil.h>
#include <QAccessible>
#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

#include "widgets/ColourPickerAccessible.h"
#include "widgets/ColourPopup.h"
#include "widgets/QtColours.h"

namespace pinforge {

ColourPickerButton::ColourPickerButton(QWidget* parent) : QPushButton(QStringLiteral("Farbe"), parent) {
    installColourPickerAccessibility();
    m_customColours.fill(kWhite);
    connect(this, &QPushButton::clicked, this, &ColourPickerButton::dropDown);
}

ColourPickerButton::~ColourPickerButton() {
    // The popup is a child; without this it would report a cancel into a button half torn down.
    if (m_popup) m_popup->disconnect(this);
}

ColourPopup* ColourPickerButton::popup() const {
    return m_popup;
}

void ColourPickerButton::setColour(std::uint32_t colour) {
    m_colour = colour;
    update();
    QAccessibleValueChangeEvent changed(this, colourDescription(colour));
    QAccessible::updateAccessibility(&changed);
}

void ColourPickerButton::dropDown() {
    if (m_popup) return;
    m_popup = new ColourPopup(m_colour, m_customColours, this);
    connect(m_popup, &ColourPopup::accepted, this, &ColourPickerButton::popupAccepted);
    connect(m_popup, &ColourPopup::cancelled, this, &ColourPickerButton::popupCancelled);
    m_popup->popUp();
    update();
    emit droppedDown(m_colour);
}

void ColourPickerButton::takeBackPopup() {
    m_customColours = m_popup->customColours();
    // The popup is still inside its own event handler when it reports; it goes once that has returned.
    m_popup->deleteLater();
    m_popup = nullptr;
    update();
}

void ColourPickerButton::popupAccepted(std::uint32_t colour) {
    takeBackPopup();
    emit closedUp(colour);
    emit selectionAccepted(colour);
    if (colour != m_colour) {
        setColour(colour);
        emit colourChanged(colour);
    }
}

void ColourPickerButton::popupCancelled(std::uint32_t colour) {
    takeBackPopup();
    setColour(colour);
    emit closedUp(colour);
    emit selectionCancelled(colour);
}

void ColourPickerButton::keyPressEvent(QKeyEvent* event) {
    const bool altDown = event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier);
    if (event->key() == Qt::Key_F4 || altDown) {
        dropDown();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void ColourPickerButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        if (!isEnabled() && m_popup) m_popup->close();  // cancels
        update();
    }
    QPushButton::changeEvent(event);
}

void ColourPickerButton::hideEvent(QHideEvent* event) {
    // The popup is a window of its own and would stay on screen when the dialog under it closes. It goes
    // without a word: the dialog may be in its destructor, where no slot of it may run any more.
    if (m_popup) {
        m_popup->disconnect(this);
        m_popup->hide();
        takeBackPopup();
    }
    QPushButton::hideEvent(event);
}

void ColourPickerButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    const bool pushed = isDown() || m_popup;
    if (pushed) option.state = (option.state | QStyle::State_Sunken) & ~QStyle::State_Raised;
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }

    QRect inner =
        style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).adjusted(1, 1, -1, -1);
    if (pushed) inner.translate(1, 1);
    const QPalette& pal = palette();

    // The triangle: horizontal lines, each two pixels shorter than the one above, ending in a point.
    const int thumb = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int arrowWidth = (thumb / 3 + 2) | 1;
    const int arrowLines = (arrowWidth + 1) / 2;
    const int arrowLeft = inner.right() - arrowWidth - 1;
    const int arrowTop = inner.center().y() - arrowLines / 2;
    painter.setPen(pal.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    for (int line = 0; line < arrowLines; ++line)
        painter.drawLine(arrowLeft + line, arrowTop + line, arrowLeft + arrowWidth - 1 - line,
                         arrowTop + line);

    const int etchX = arrowLeft - 4;
    qDrawShadeLine(&painter, etchX, inner.top() + 1, etchX, inner.bottom() - 1, pal, true, 1, 0);

    const QRect swatch(inner.left() + 1, inner.top() + 1, std::max(0, etchX - 3 - inner.left()),
                       inner.height() - 2);
    if (isEnabled()) {
        painter.setPen(Qt::black);
        painter.setBrush(shownColour(m_colour, pal));
    } else {
        painter.setPen(pal.color(QPalette::Disabled, QPalette::Dark));
        painter.setBrush(toQColor(kSilver));
    }
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}

}  // namespace pinforge
