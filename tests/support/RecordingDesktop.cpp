#include "support/RecordingDesktop.h"

namespace pinforge {

void RecordingDesktop::showMessage(std::string_view text, MessageIcon icon) {
    m_calls.push_back({Kind::Message, std::string(text), icon, 0});
}

bool RecordingDesktop::askYesNo(std::string_view text, MessageIcon icon) {
    m_calls.push_back({Kind::Question, std::string(text), icon, 0});
    if (m_answers.empty()) return false;
    const bool answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

bool RecordingDesktop::setClipboardText(std::string_view bytes) {
    m_calls.push_back({Kind::Clipboard, std::string(bytes), MessageIcon::Information, 0});
    return m_clipboardAvailable;
}

bool RecordingDesktop::openUrl(std::string_view url) {
    m_calls.push_back({Kind::OpenUrl, std::string(url), MessageIcon::Information, 0});
    return true;
}

int RecordingDesktop::showHelp(int contextId) {
    m_calls.push_back({Kind::Help, std::string(), MessageIcon::Information, contextId});
    return 0;
}

std::vector<std::string> RecordingDesktop::texts(Kind kind) const {
    std::vector<std::string> result;
    for (const Call& call : m_calls)
        if (call.kind == kind) result.push_back(call.text);
    return result;
}

}  // namespace pinforge
