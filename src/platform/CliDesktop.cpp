#include "platform/CliDesktop.h"

#include <string>

#include "platform/Cp1252.h"
#include "platform/ProcessLauncher.h"

namespace pinforge {

void CliDesktop::showMessage(std::string_view text, MessageIcon icon) {
    if (icon == MessageIcon::Error || icon == MessageIcon::Exclamation) m_sawError = true;
    std::fprintf(m_err, "%s\n", cp1252ToUtf8(text).c_str());
}

bool CliDesktop::askYesNo(std::string_view text, MessageIcon) {
    std::fprintf(m_err, "%s %s\n", cp1252ToUtf8(text).c_str(), m_options.answerYes ? "Ja" : "Nein");
    return m_options.answerYes;
}

bool CliDesktop::setClipboardText(std::string_view) {
    std::fprintf(m_err,
                 "Hinweis: Die Kommandozeile hat keine Zwischenablage; die Seite wurde nicht kopiert.\n");
    return false;
}

bool CliDesktop::openUrl(std::string_view url) {
    const std::string utf8 = cp1252ToUtf8(url);
    std::fprintf(m_out, "%s\n", utf8.c_str());
    std::fflush(m_out);
    if (!m_options.openUrls) return false;
    return launchDetached({"xdg-open", utf8});
}

int CliDesktop::showHelp(int contextId) {
    std::fprintf(m_out, "%s\n", m_options.locations.helpPage(contextId).c_str());  // a path: UTF-8
    return 0;
}

}  // namespace pinforge
