#include "widgets/ColourPickerAccessible.h"

#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QPointer>
#include <vector>

#include "generator/SystemColours.h"
#include "widgets/ColourPickerButton.h"
#include "widgets/ColourPopup.h"
#include "widgets/QtColours.h"

namespace pinforge {
namespace {

constexpr int kCellsAboveBox = kSeparatorRow * kPaletteColumns;  // rows 0-8
constexpr int kBoxChild = kCellsAboveBox;

class ColourButtonAccessible : public QAccessibleWidget {
public:
    explicit ColourButtonAccessible(ColourPickerButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && button()->accessibleName().isEmpty()) {
            QString caption = button()->text();
            return caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
                .remove('&')
                .replace('\x01', '&');
        }
        if (t == QAccessible::Value) return colourDescription(button()->colour());
        // Readers that announce no value of a button still say the colour this way.
        if (t == QAccessible::Description && button()->accessibleDescription().isEmpty())
            return colourDescription(button()->colour());
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.hasPopup = true;
        s.expandable = true;
        s.expanded = button()->popup() != nullptr;
        s.pressed = button()->isDown();
        return s;
    }

    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction() && button()->isEnabled())
            button()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    ColourPickerButton* button() const { return static_cast<ColourPickerButton*>(widget()); }
};

class ColourCellAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ColourCellAccessible(ColourPopup* popup, ColourCell cell) : m_popup(popup), m_cell(cell) {}

    bool isValid() const override { return !m_popup.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_popup ? m_popup->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_popup); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override {
        return m_cell.isCustomBox() ? QAccessible::Button : QAccessible::ListItem;
    }

    QString text(QAccessible::Text t) const override {
        if (!m_popup) return {};
        if (m_cell.isCustomBox()) {
            if (t == QAccessible::Name) return ColourPopup::customBoxText();
            if (t == QAccessible::Description)
                return QStringLiteral("Wählt eine benutzerdefinierte Farbe aus");
            return {};
        }
        if (t == QAccessible::Name) return QString::fromStdString(m_popup->colourPalette().name(m_cell));
        if (t == QAccessible::Description) return toQColor(m_popup->colourPalette().colour(m_cell)).name();
        return {};
    }

    QRect rect() const override {
        if (!m_popup) return {};
        const QRect local =
            m_cell.isCustomBox() ? m_popup->layout().customBoxRect() : m_popup->layout().cellRect(m_cell);
        return QRect(m_popup->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        if (!m_popup) return s;
        s.focusable = true;
        s.selectable = !m_cell.isCustomBox();
        s.focused = m_popup->hotCell() == m_cell;
        s.selected = m_popup->chosenCell() == m_cell;
        s.invisible = !m_popup->isVisible();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction() && m_popup) m_popup->activate(m_cell);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<ColourPopup> m_popup;
    ColourCell m_cell;
};

class ColourPopupAccessible : public QAccessibleWidget {
public:
    explicit ColourPopupAccessible(ColourPopup* popup)
        : QAccessibleWidget(popup, QAccessible::List), m_children(kAccessibleChildCount, 0) {}
    ~ColourPopupAccessible() override {
        for (QAccessible::Id id : m_children)
            if (id) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return kAccessibleChildCount; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= kAccessibleChildCount) return nullptr;
        if (!m_children[index])
            m_children[index] = QAccessible::registerAccessibleInterface(
                new ColourCellAccessible(popup(), cellOfAccessibleChild(index)));
        return QAccessible::accessibleInterface(m_children[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < kAccessibleChildCount; ++i)
            if (m_children[i] && QAccessible::accessibleInterface(m_children[i]) == child) return i;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        return child(accessibleChildIndex(popup()->layout().cellAt(popup()->mapFromGlobal(QPoint(x, y)))));
    }
    QAccessibleInterface* focusChild() const override {
        return child(accessibleChildIndex(popup()->hotCell()));
    }

private:
    ColourPopup* popup() const { return static_cast<ColourPopup*>(widget()); }
    mutable std::vector<QAccessible::Id> m_children;
};

QAccessibleInterface* colourPickerFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("pinforge::ColourPickerButton"))
        return new ColourButtonAccessible(static_cast<ColourPickerButton*>(object));
    if (className == QLatin1String("pinforge::ColourPopup"))
        return new ColourPopupAccessible(static_cast<ColourPopup*>(object));
    return nullptr;
}

}  // namespace

void installColourPickerAccessibility() {
    static const bool installed = (QAccessible::installFactory(&colourPickerFactory), true);
    (void)installed;
}

QString colourDescription(std::uint32_t colour) {
    if (colour & kSystemColourFlag) colour = toColorref(shownColour(colour, QGuiApplication::palette()));
    if (const std::string name = fixedColourName(colour); !name.empty()) return QString::fromStdString(name);
    const QColor rgb = toQColor(colour);
    return QStringLiteral("Rot %1, Grün %2, Blau %3").arg(rgb.red()).arg(rgb.green()).arg(rgb.blue());
}

int accessibleChildIndex(ColourCell cell) {
    if (cell.isCustomBox()) return kBoxChild;
    if (!cell.isColour()) return -1;
    return cell.row < kSeparatorRow ? cell.index()
                                    : kBoxChild + 1 + (cell.index() - kFirstCustomRow * kPaletteColumns);
}

ColourCell cellOfAccessibleChild(int index) {
    if (index < 0 || index >= kAccessibleChildCount) return kNoCell;
    if (index < kBoxChild) return {index / kPaletteColumns, index % kPaletteColumns};
    if (index == kBoxChild) return kCustomBox;
    const int custom = index - kBoxChild - 1;
    return {kFirstCustomRow + custom / kPaletteColumns, custom % kPaletteColumns};
}

}  // namespace pinforge
