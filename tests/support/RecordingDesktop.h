#pragma once
// A Desktop for tests: answers questions from a script, records every call, never blocks.

#include <deque>
#include <string>
#include <vector>

#include "platform/Desktop.h"

namespace pinforge {

class RecordingDesktop : public Desktop {
public:
    enum class Kind { Message, Question, Clipboard, OpenUrl, Help };
    struct Call {
        Kind kind;
        std::string text;  // message or question text, clipboard bytes, address; empty for help
        MessageIcon icon = MessageIcon::Information;
        int contextId = 0;
    };

    // Answers for the next questions, in order; once they run out every question is answered No.
    void queueAnswer(bool yes) { m_answers.push_back(yes); }
    void setClipboardAvailable(bool available) { m_clipboardAvailable = available; }

    void showMessage(std::string_view text, MessageIcon icon) override;
    bool askYesNo(std::string_view text, MessageIcon icon) override;
    bool setClipboardText(std::string_view bytes) override;
    bool openUrl(std::string_view url) override;
    int showHelp(int contextId) override;

    const std::vector<Call>& calls() const { return m_calls; }
    // The texts of the calls of one kind, in order.
    std::vector<std::string> texts(Kind kind) const;
    std::vector<std::string> messages() const { return texts(Kind::Message); }
    int busyDepth() const { return m_busyDepth; }
    int busyScopesOpened() const { return m_busyOpened; }
    void clear() { m_calls.clear(); }

protected:
    void beginBusy() override {
        ++m_busyDepth;
        ++m_busyOpened;
    }
    void endBusy() override { --m_busyDepth; }

private:
    std::vector<Call> m_calls;
    std::deque<bool> m_answers;
    bool m_clipboardAvailable = true;
    int m_busyDepth = 0;
    int m_busyOpened = 0;
};

}  // namespace pinforge
