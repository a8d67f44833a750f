// The shared text operations of page generation: escaping, colours, Base64, whole-file reads, paths.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "../support/TempFolder.h"
#include "generator/Base64.h"
#include "generator/ColourFormat.h"
#include "generator/HtmlEscape.h"
#include "generator/ScriptString.h"
#include "generator/SystemColours.h"
#include "generator/TextEdits.h"
#include "generator/WholeFile.h"
#include "platform/Paths.h"

namespace pinforge {
namespace {

using testing::TempFolder;
using testing::writeFile;

TEST(EscapeHtml, Cases) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"M\xFCller & S\xF6hne <GmbH>", "M&uuml;ller &amp; S&ouml;hne &lt;GmbH&gt;"},
        {"it's", "it's"},
        {"\"", "&quot;"},
        {"\x80 \x9F", "\x80 \x9F"},
        {"&amp;", "&amp;amp;"},
        {"\xA0\xDF\xE4\xFF", "&nbsp;&szlig;&auml;&yuml;"},
        {"a\tb\r\nc\\", "a\tb\r\nc\\"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(escapeHtml(c.in), c.out) << c.in;
}

TEST(EscapeHtml, EntityTableCoversTheLatin1Range) {
    const struct {
        unsigned char byte;
        std::string_view name;
    } spots[] = {{0xA0, "nbsp"},   {0xA9, "copy"},   {0xAD, "shy"},   {0xB5, "micro"},
                 {0xBF, "iquest"}, {0xC4, "Auml"},   {0xC6, "AElig"}, {0xD0, "ETH"},
                 {0xD7, "times"},  {0xDE, "THORN"},  {0xDF, "szlig"}, {0xE4, "auml"},
                 {0xF0, "eth"},    {0xF7, "divide"}, {0xFE, "thorn"}, {0xFF, "yuml"}};
    for (const auto& spot : spots) EXPECT_EQ(latin1EntityName(spot.byte), spot.name) << int(spot.byte);

    std::set<std::string_view> names;
    for (int byte = 0; byte < 256; ++byte) {
        const std::string_view name = latin1EntityName(static_cast<unsigned char>(byte));
        EXPECT_EQ(name.empty(), byte < 0xA0) << byte;
        if (!name.empty()) names.insert(name);
    }
    EXPECT_EQ(names.size(), 96u);
}

TEST(EscapeForScriptString, BackslashesAndClosingTags) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"C:\\", "C:\\\\"}, {"\\\"", "\\\\\""}, {"</script>", "<\\/script>"},       {"a/b < /c", "a/b < /c"},
        {"<</", "<<\\/"},   {"it's", "it's"},   {"<!--<script>", "<\\!--<script>"}, {"<!- <!", "<!- <!"},
    };
    for (const auto& c : cases) EXPECT_EQ(escapeForScriptString(c.in), c.out) << c.in;
}

TEST(FormatColour, FormsAndSystemColours) {
    const std::uint32_t red = 0x0000FF;
    const std::uint32_t mixed = 0xFF8000;  // red 0, green 128, blue 255
    const struct {
        std::uint32_t colour;
        int form;
        std::string text;
    } cases[] = {
        {red, 0, "255,0,0"},
        {red, 1, "#ff0000"},
        {red, 2, "ff0000"},
        {mixed, 0, "0,128,255"},
        {mixed, 1, "#0080ff"},
        {mixed, 2, "0080ff"},
        {red, 3, ""},
        {red, -1, ""},
        {0x010000FF, 1, "#ff0000"},                // the top byte of a plain colour is not part of it
        {kSystemColourFlag | 5, 1, "#ffffff"},     // window background
        {kSystemColourFlag | 13, 0, "0,120,215"},  // highlight
        {kSystemColourFlag | 4000, 1, "#000000"},  // no such system colour
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatColour(c.colour, c.form), c.text) << c.colour << " " << c.form;
}

TEST(EncodeBase64, Cases) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"a", "YQ=="},
        {"ab", "YWI="},
        {"abc", "YWJj"},
        {"abcd", "YWJjZA=="},
        {"\xFF\xFE\xFD", "//79"},
        {std::string("\0\0\0\0", 4), "AAAAAA=="},
        {"var marker1=new GMarker(new GLatLng(1,2));\r\n",
         "dmFyIG1hcmtlcjE9bmV3IEdNYXJrZXIobmV3IEdMYXRMbmcoMSwyKSk7DQo="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encodeBase64(c.in), c.out);
        EXPECT_EQ(encodeBase64(c.in).size(), (c.in.size() + 2) / 3 * 4);
    }
}

TEST(ReadWholeFile, Outcomes) {
    TempFolder folder;
    writeFile(folder.file("empty.txt"), "");
    writeFile(folder.file("bytes.txt"), "a\r\nb\n\xE4\x1A");
    writeFile(folder.file("nul.txt"), std::string("vor\0nach", 8));
    std::filesystem::create_directory(folder.file("folder.txt"));

    std::string text = "old";
    EXPECT_EQ(readWholeFile(folder.file("missing.txt"), text).status, WholeFileStatus::Missing);
    EXPECT_EQ(text, "old");
    EXPECT_EQ(readWholeFile(folder.file("missing/below.txt"), text).status, WholeFileStatus::Missing);

    EXPECT_TRUE(readWholeFile(folder.file("empty.txt"), text).read());
    EXPECT_EQ(text, "");
    EXPECT_TRUE(readWholeFile(folder.file("bytes.txt"), text).read());
    EXPECT_EQ(text, "a\r\nb\n\xE4\x1A");
    EXPECT_TRUE(readWholeFile(folder.file("nul.txt"), text).read());
    EXPECT_EQ(text, "vor");

    text = "old";
    const WholeFileResult unreadable = readWholeFile(folder.file("folder.txt"), text);
    EXPECT_EQ(unreadable.status, WholeFileStatus::Unreadable);
    EXPECT_EQ(text, "old");
    EXPECT_EQ(unreadable.error, "Die Datei '" + folder.file("folder.txt") +
                                    "' konnte nicht gelesen werden: Es handelt sich um einen Ordner.");
}

TEST(TextEdits, ReplaceAllIsOnePassLeftToRight) {
    const struct {
        std::string text, from, to, result;
        std::size_t count;
    } cases[] = {
        {"$A $A", "$A", "x", "x x", 2},
        {"$A", "$A", "$A$A", "$A$A", 1},  // inserted text is not searched
                                          // again
        {"aaa", "aa", "b", "ba", 1},      // left to right, not overlapping
        {"abc", "", "x", "abc", 0},
        {"abc", "z", "x", "abc", 0},
        {"$AB", "$A", "", "B", 1},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(replaceAll(text, c.from, c.to), c.count) << c.text;
        EXPECT_EQ(text, c.result) << c.text;
    }
}

TEST(Paths, TrailingSeparatorAndFileName) {
    const struct {
        std::string in, out;
    } folders[] = {{"", ""},   {"/a/b", "/a/b/"}, {"/a/b/", "/a/b/"}, {"/a/b//", "/a/b/"},
                   {"/", "/"}, {"//", "/"}};
    for (const auto& c : folders) EXPECT_EQ(withTrailingBackslash(c.in), c.out) << c.in;

    const struct {
        std::string in, out;
    } names[] = {{"/home/u/template/iframe_beispiel.html", "iframe_beispiel.html"},
                 {"C:\\Vorlagen\\iframe_beispiel.html", "iframe_beispiel.html"},
                 {"iframe.html", "iframe.html"},
                 {"/a/b/", ""},
                 {"", ""}};
    for (const auto& c : names) EXPECT_EQ(fileNamePart(c.in), c.out) << c.in;
}

TEST(Paths, RunningProgramFolderEndsWithTheSeparator) {
    const std::string running = runningProgramFolder();
    ASSERT_FALSE(running.empty());
    EXPECT_EQ(running.back(), '/');
    EXPECT_TRUE(std::filesystem::exists(running + "test_generator"));
}

}  // namespace
}  // namespace pinforge
