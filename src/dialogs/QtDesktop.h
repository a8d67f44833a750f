#pragma once
// The Desktop of the window program: Qt message boxes, the system clipboard, the desktop's browser and the
// shipped HTML help.

#include <QPointer>
#include <QWidget>

#include "platform/Desktop.h"
#include "platform/Locations.h"

namespace pinforge {

class QtDesktop : public Desktop {
public:
    // The help pages are looked up in the program folder of `locations`.
    explicit QtDesktop(Locations locations, QWidget* owner = nullptr)
        : m_locations(std::move(locations)), m_owner(owner) {}
    void setOwner(QWidget* owner) { m_owner = owner; }

    void showMessage(std::string_view text, MessageIcon icon) override;
    bool askYesNo(std::string_view text, MessageIcon icon) override;
    bool setClipboardText(std::string_view bytes) override;
    bool openUrl(std::string_view url) override;
    int showHelp(int contextId) override;

protected:
    void beginBusy() override;
    void endBusy() override;

private:
    Locations m_locations;
    QPointer<QWidget> m_owner;
};

// Windows-1252 bytes <-> QString.
QString toQString(std::string_view cp1252);
std::string fromQString(const QString& text);

}  // namespace pinforge
