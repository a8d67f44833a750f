#pragma once
// The one door from the core to the user and the desktop: message boxes, questions, clipboard, browser, help
// and the wait cursor. The window program passes a Qt implementation, the command line its own, tests a
// RecordingDesktop (tests/support). All texts are Windows-1252, like every other text in the core.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Cp1252Literal.h"

namespace pinforge {

inline constexpr std::string_view kApplicationTitle = "velquist®-Pinforge"_cp1252;

enum class MessageIcon { Information, Exclamation, Error, Question };

class Desktop {
public:
    virtual ~Desktop() = default;

    // A modal message with an OK button, captioned kApplicationTitle.
    virtual void showMessage(std::string_view text, MessageIcon icon) = 0;
    // A Yes/No question; true for Yes.
    virtual bool askYesNo(std::string_view text, MessageIcon icon) = 0;
    // Puts the bytes on the clipboard as plain text. False when there is no clipboard.
    virtual bool setClipboardText(std::string_view bytes) = 0;
    // Opens an address with the desktop's "open" action. False when nothing could open it.
    virtual bool openUrl(std::string_view url) = 0;
    // Opens the help at a context id; 0 when help is unavailable.
    virtual int showHelp(int contextId) = 0;

    // The wait cursor for the lifetime of the returned scope.
    class BusyScope {
    public:
        explicit BusyScope(Desktop& desktop) : m_desktop(&desktop) { m_desktop->beginBusy(); }
        BusyScope(BusyScope&& other) noexcept : m_desktop(other.m_desktop) { other.m_desktop = nullptr; }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;
        BusyScope& operator=(BusyScope&&) = delete;
        ~BusyScope() {
            if (m_desktop) m_desktop->endBusy();
        }

    private:
        Desktop* m_desktop;
    };
    [[nodiscard]] BusyScope busy() { return BusyScope(*this); }

protected:
    virtual void beginBusy() {}
    virtual void endBusy() {}
};

// Forwards every call to another Desktop; a test derives from it to override one operation.
class ForwardingDesktop : public Desktop {
public:
    explicit ForwardingDesktop(Desktop& target) : m_target(target) {}
    void showMessage(std::string_view text, MessageIcon icon) override { m_target.showMessage(text, icon); }
    bool askYesNo(std::string_view text, MessageIcon icon) override { return m_target.askYesNo(text, icon); }
    bool setClipboardText(std::string_view bytes) override { return m_target.setClipboardText(bytes); }
    bool openUrl(std::string_view url) override { return m_target.openUrl(url); }
    int showHelp(int contextId) override { return m_target.showHelp(contextId); }

protected:
    void beginBusy() override { m_forwardedBusy.emplace_back(m_target.busy()); }
    void endBusy() override {
        if (!m_forwardedBusy.empty()) m_forwardedBusy.pop_back();
    }

private:
    Desktop& m_target;
    std::vector<BusyScope> m_forwardedBusy;
};

}  // namespace pinforge
