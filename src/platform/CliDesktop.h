#pragma once
// The Desktop of pinforge-cli: messages go to stderr as UTF-8 lines, questions are answered No unless the
// caller said --yes, there is no clipboard, addresses are printed and opened only with --open.

#include <cstdio>
#include <utility>

#include "platform/Desktop.h"
#include "platform/Locations.h"

namespace pinforge {

class CliDesktop : public Desktop {
public:
    struct Options {
        bool answerYes = false;
        bool openUrls = false;
        Locations locations{};  // where the help pages lie
    };
    CliDesktop(Options options, std::FILE* out = stdout, std::FILE* err = stderr)
        : m_options(std::move(options)), m_out(out), m_err(err) {}

    void showMessage(std::string_view text, MessageIcon icon) override;
    bool askYesNo(std::string_view text, MessageIcon icon) override;
    bool setClipboardText(std::string_view bytes) override;
    bool openUrl(std::string_view url) override;
    int showHelp(int contextId) override;

    // Whether a message with an error or exclamation icon was shown, or a result line could not be
    // printed: the command then exits with 1.
    bool sawError() const { return m_sawError; }
    void setOpenUrls(bool open) { m_options.openUrls = open; }

private:
    void printLine(const std::string& utf8);

    Options m_options;
    std::FILE* m_out;
    std::FILE* m_err;
    bool m_sawError = false;
};

}  // namespace pinforge
