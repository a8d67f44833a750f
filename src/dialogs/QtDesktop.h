#pragma once
// The Desktop of the window program: Qt message boxes, the system clipboard, the desktop's browser and the
// shipped HTML help in a help window of its own. A message box belongs to the dialog that is modal at the
// moment (the configuration manager, the marker editor), else to the owner, normally the main window.

#include <QPointer>
#include <QWidget>
#include <memory>

#include "platform/Desktop.h"
#include "platform/Locations.h"

namespace pinforge {

class HelpWindow;

class QtDesktop : public Desktop {
public:
    // The help pages are looked up in the program folder of `locations`.
    explicit QtDesktop(Locations locations, QWidget* owner = nullptr);
    ~QtDesktop() override;
    void setOwner(QWidget* owner) { m_owner = owner; }

    void showMessage(std::string_view text, MessageIcon icon) override;
    bool askYesNo(std::string_view text, MessageIcon icon) override;
    bool setClipboardText(std::string_view bytes) override;
    bool openUrl(std::string_view url) override;
    // Shows help/<id>.html of the program folder in the help window; 0 without doing anything when the
    // page is missing.
    int showHelp(int contextId) override;
    // The help window, once help has been shown.
    HelpWindow* helpWindow() const { return m_help.get(); }

protected:
    void beginBusy() override;
    void endBusy() override;

private:
    QWidget* messageParent() const;

    Locations m_locations;
    QPointer<QWidget> m_owner;
    std::unique_ptr<HelpWindow> m_help;
};

// Windows-1252 bytes <-> QString.
QString toQString(std::string_view cp1252);
std::string fromQString(const QString& text);

}  // namespace pinforge
