#include "platform/CliDesktop.h"

#include <string>

#include "platform/Cp1252.h"
#include "platform/ProcessLauncher.h"

namespace pinforge {

void CliDesktop::printLine(const std::string& utf8) {
    // The printed line is the command's result (an address, a path): a script must learn it is missing.
    if (std::fprintf(m_out, "%s\n", utf8.c_str()) < 0 || std::fflush(m_out) != 0) m_sawError = true;
}

void CliDesktop::showMessage(std::string_view text, MessageIcon icon) {
    if (icon == MessageIcon::Error || icon == MessageIcon::Exclamation) m_sawError = true;
    // A message that cannot be written to stderr has nowhere else to go.
    (void)std::fprintf(m_err, "%s\n", cp1252ToUtf8(text).c_str());
}

bool CliDesktop::askYesNo(std::string_view text, MessageIcon) {
    (void)std::fprintf(m_err, "%s %s\n", cp1252ToUtf8(text).c_str(), m_options.answerYes ? "Ja" : "Nein");
    return m_options.answerYes;
}

bool CliDesktop::setClipboardText(std::string_view) {
    (void)std::fprintf(
        m_err, "Hinweis: Die Kommandozeile hat keine Zwischenablage; die Seite wurde nicht kopiert.\n");
    return false;
}

bool CliDesktop::openUrl(std::string_view url) {
    const std::string utf8 = cp1252ToUtf8(url);
    printLine(utf8);
    if (!m_options.openUrls) return false;
    return launchDetached({"xdg-open", utf8});
}

int CliDesktop::showHelp(int contextId) {
    printLine(m_options.locations.helpPage(contextId));  // a path: UTF-8 already
    return 0;
}

}  // namespace pinforge
