// What a script sees of the command line's Desktop: messages and questions on stderr in UTF-8, the answer
// to every question given by --yes, no clipboard, addresses printed and opened only when asked.

#include "platform/CliDesktop.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/Paths.h"

namespace pinforge {
namespace {

// A FILE* whose bytes the test reads back.
class CapturedFile {
public:
    CapturedFile() : m_file(std::tmpfile(), &std::fclose) {}
    std::FILE* get() const { return m_file.get(); }
    std::string text() const {
        std::fflush(m_file.get());
        std::rewind(m_file.get());
        std::string bytes;
        for (int c; (c = std::fgetc(m_file.get())) != EOF;) bytes += static_cast<char>(c);
        return bytes;
    }

private:
    std::unique_ptr<std::FILE, decltype(&std::fclose)> m_file;
};

TEST(CliDesktop, MessagesGoToStderrAndOnlyWarningsAndErrorsCountAsFailure) {
    struct Case {
        MessageIcon icon;
        bool failure;
    };
    for (const Case& c : {Case{MessageIcon::Information, false}, Case{MessageIcon::Question, false},
                          Case{MessageIcon::Exclamation, true}, Case{MessageIcon::Error, true}}) {
        CapturedFile out, err;
        CliDesktop desktop({}, out.get(), err.get());
        desktop.showMessage(
            "Fehler bei der \xDC"
            "bertragung.",
            c.icon);
        EXPECT_EQ(err.text(),
                  "Fehler bei der \xC3\x9C"
                  "bertragung.\n");
        EXPECT_EQ(out.text(), "");
        EXPECT_EQ(desktop.sawError(), c.failure);
    }
}

TEST(CliDesktop, QuestionsAreAnsweredByTheOptionAndTheAnswerIsShown) {
    for (const bool yes : {false, true}) {
        CapturedFile out, err;
        CliDesktop desktop({.answerYes = yes}, out.get(), err.get());
        EXPECT_EQ(desktop.askYesNo("\xDC"
                                   "berschreiben?",
                                   MessageIcon::Question),
                  yes);
        EXPECT_EQ(err.text(), yes ? "\xC3\x9C"
                                    "berschreiben? Ja\n"
                                  : "\xC3\x9C"
                                    "berschreiben? Nein\n");
        EXPECT_FALSE(desktop.sawError());
    }
}

TEST(CliDesktop, HasNoClipboardAndPrintsAddressesAndHelpPages) {
    CapturedFile out, err;
    CliDesktop desktop({.locations = Locations{.programFolder = "/opt/p/"}}, out.get(), err.get());
    EXPECT_FALSE(desktop.setClipboardText("<html>"));
    EXPECT_NE(err.text().find("keine Zwischenablage"), std::string::npos);
    // Without --open the address is only printed, and reported as not opened.
    EXPECT_FALSE(desktop.openUrl("http://example.org/karte/\xFC.html"));
    EXPECT_EQ(desktop.showHelp(1490), 0);
    EXPECT_EQ(out.text(), "http://example.org/karte/\xC3\xBC.html\n/opt/p/help/1490.html\n");
}

}  // namespace
}  // namespace pinforge
