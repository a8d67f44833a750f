#include "widgets/ColourPopup.h"

#include <qdrawutil.h>
#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>

#include "widgets/ColourPickerAccessible.h"
#include "widgets/QtColours.h"

namespace pinforge {
namespace {

// The width of a raised or sunken edge as `qDrawWinPanel` draws it; also the popup's margin.
constexpr int kEdge = 2;

// The colour dialog numbers its custom colours down its two rows first, the popup along them.
int dialogIndex(int customIndex) {
    return customIndex % kPaletteColumns * 2 + customIndex / kPaletteColumns;
}

QFont messageFont() {
    return QApplication::font("QMessageBox");
}

QSize textSize(const QFont& font, const QString& text) {
    return QFontMetrics(font).size(Qt::TextSingleLine, text);
}

}  // namespace

QString ColourPopup::customBoxText() {
    return QStringLiteral("Benutzerdefiniert...");
}

ColourPopup::ColourPopup(std::uint32_t initial, const CustomColours& customColours, QWidget* owner)
    : QWidget(owner, Qt::Popup),
      m_customFont(messageFont()),
      m_layout(kEdge, textSize(m_customFont, customBoxText())),
      m_initial(initial),
      m_pending(initial) {
    const QPalette& systemPalette = owner->palette();
    m_palette.setSystemColours([&](int index) { return paletteSystemColour(index, systemPalette); });
    m_palette.setCustomColours(customColours);
    m_chosen = m_palette.find(initial);
    installColourPickerAccessibility();
    setMouseTracking(true);
    setFixedSize(m_layout.size());
    setAccessibleName(QStringLiteral("Farbpalette"));
}

ColourPopup::~ColourPopup() {
    delete m_dialog;
}

void ColourPopup::popUp() {
    QWidget* owner = parentWidget();
    const QRect anchor(owner->mapToGlobal(QPoint(0, 0)), owner->size());
    // The client area, not the frame (which is what `move` would place): a popup has no frame, yet a
    // platform may still add margins to the first placement of a window.
    setGeometry(QRect(popupPosition(anchor, size(), owner->screen()->availableGeometry()), size()));
    show();
}

void ColourPopup::setHot(ColourCell cell) {
    if (cell == m_hot) return;
    m_hot = cell;
    update();
    if (cell.isColour()) {
        m_pending = m_palette.colour(cell);
        emit previewed(m_pending);
    } else if (cell.isCustomBox()) {
        emit previewed(m_initial);
    }
    if (cell.isColour() || cell.isCustomBox()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(accessibleChildIndex(cell));
        QAccessible::updateAccessibility(&focus);
    }
}

void ColourPopup::activate(ColourCell cell) {
    setHot(cell);
    accept();
}

void ColourPopup::accept() {
    if (m_hot.isSeparator()) return;
    if (m_hot.isCustomBox()) {
        openColourDialog();
        return;
    }
    finish(true);
}

void ColourPopup::cancel() {
    if (m_ended) return;
    m_pending = m_initial;
    finish(false);
}

void ColourPopup::finish(bool accepted) {
    if (m_ended) return;
    m_ended = true;
    m_chosen = m_hot;
    hide();
    if (accepted)
        emit this->accepted(m_pending);
    else
        emit cancelled(m_pending);
}

void ColourPopup::openColourDialog() {
    // A modal dialog cannot take input while a popup holds the mouse and the keyboard, so the popup
    // steps aside while the dialog is open; `m_dialog` tells the hide from an ending.
    auto* dialog = new QColorDialog(shownColour(m_initial, palette()), parentWidget()->window());
    dialog->setOption(QColorDialog::DontUseNativeDialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Farbe auswählen"));
    const CustomColours custom = m_palette.customColours();
    for (int i = 0; i < kCustomColourCount; ++i)
        QColorDialog::setCustomColor(dialogIndex(i), toQColor(custom[i]));
    m_dialog = dialog;
    connect(dialog, &QColorDialog::finished, this, &ColourPopup::colourDialogFinished);
    hide();
    dialog->open();
}

void ColourPopup::colourDialogFinished(int result) {
    const QColor chosen = m_dialog ? m_dialog->selectedColor() : QColor();
    m_dialog = nullptr;
    if (result != QDialog::Accepted || !chosen.isValid()) {
        show();
        return;
    }
    CustomColours custom;
    for (int i = 0; i < kCustomColourCount; ++i)
        custom[i] = toColorref(QColorDialog::customColor(dialogIndex(i)));
    m_palette.setCustomColours(custom);
    m_pending = toColorref(chosen);
    finish(true);
}

QString ColourPopup::tipFor(ColourCell cell) const {
    if (cell.isCustomBox()) return QStringLiteral("Wählt eine benutzerdefinierte Farbe aus");
    if (cell.isColour()) return QString::fromStdString(m_palette.name(cell));
    return {};
}

bool ColourPopup::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const ColourCell cell = m_layout.cellAt(help->pos());
        const QString tip = tipFor(cell);
        if (tip.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            const QRect area = cell.isCustomBox() ? m_layout.customBoxRect() : m_layout.cellRect(cell);
            QToolTip::showText(help->globalPos(), tip, this, area);
        }
        return true;
    }
    return QWidget::event(event);
}

void ColourPopup::paintCell(QPainter& painter, ColourCell cell) const {
    const QRect area = m_layout.cellRect(cell);
    painter.fillRect(area, palette().button());
    if (cell == m_hot)
        qDrawWinPanel(&painter, area, palette(), false);
    else if (cell == m_chosen)
        qDrawWinPanel(&painter, area, palette(), true);
    const QRect swatch = area.adjusted(kEdge + 1, kEdge + 1, -(kEdge + 1), -(kEdge + 1));
    painter.setPen(palette().color(QPalette::Dark));
    painter.setBrush(toQColor(m_palette.colour(cell)));
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}

void ColourPopup::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    for (int row = 0; row < kPaletteRows; ++row)
        for (int column = 0; column < kPaletteColumns; ++column)
            if (const ColourCell cell{row, column}; cell.isColour()) paintCell(painter, cell);

    const QRect separator = m_layout.separatorRect();
    const int middle = separator.center().y();
    qDrawShadeLine(&painter, separator.left(), middle, separator.right(), middle, palette(), true, 1, 0);

    const QRect box = m_layout.customBoxRect();
    if (m_hot.isCustomBox()) qDrawWinPanel(&painter, box, palette(), false);
    painter.setFont(m_customFont);
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(box, Qt::AlignCenter, customBoxText());

    qDrawWinPanel(&painter, rect(), palette(), false);
}

void ColourPopup::mouseMoveEvent(QMouseEvent* event) {
    setHot(m_layout.cellAt(event->position().toPoint()));
}

void ColourPopup::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (rect().contains(pos)) return;
    // A press on the button that opened the popup only closes it; it must not open the next one.
    QWidget* owner = parentWidget();
    if (owner->rect().contains(owner->mapFromGlobal(event->globalPosition().toPoint())))
        setAttribute(Qt::WA_NoMouseReplay);
    cancel();
}

void ColourPopup::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint pos = event->position().toPoint();
    setHot(m_layout.cellAt(pos));
    if (rect().contains(pos))
        accept();
    else
        cancel();
}

void ColourPopup::keyPressEvent(QKeyEvent* event) {
    const ColourCell from = m_hot.isNone() || m_hot.isSeparator() ? m_chosen : m_hot;
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            accept();
            break;
        case Qt::Key_Escape:
            cancel();
            break;
        case Qt::Key_Left:
            setHot(moveInPalette(from, ArrowKey::Left));
            break;
        case Qt::Key_Right:
            setHot(moveInPalette(from, ArrowKey::Right));
            break;
        case Qt::Key_Up:
            setHot(moveInPalette(from, ArrowKey::Up));
            break;
        case Qt::Key_Down:
            setHot(moveInPalette(from, ArrowKey::Down));
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    event->accept();
}

void ColourPopup::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Qt closes a popup by itself too (another window taking over, a second popup): that is a cancel.
    if (!m_dialog && !m_ended) cancel();
}

}  // namespace pinforge
