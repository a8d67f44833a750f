// One whole page generation on a real settings file, templates and output folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../support/TempFolder.h"
#include "generator/PageGenerator.h"
#include "settings/HeadlessControls.h"
#include "support/RecordingDesktop.h"

namespace pinforge {
namespace {

using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

// Refuses every connection and counts the attempts.
class CountingFtpClient : public FtpClient {
public:
    FtpConnectResult connect(const FtpLogin&) override {
        ++connects;
        return {nullptr, "keine Verbindung"};
    }
    int connects = 0;
};

class PageGeneration : public ::testing::Test {
protected:
    PageGeneration()
        : store(std::make_unique<SettingsStore>(SettingsFile(folder.file("main.dat")))),
          controls(desktop),
          session(*store, markers, controls,
                  Locations{.programFolder = folder.path(), .settingsFolder = folder.path()}) {
        std::filesystem::create_directory(folder.file("template"));
        std::filesystem::create_directory(folder.file("out"));
        writeFile(folder.file("template/main.txt"), "<title>$TITLE</title>\n$MARKER_DATA");
        session.setCurrentName("Test");
        session.loadCurrent();
        MapConfiguration& fields = controls.state().fields;
        fields.USE = 0;
        fields.IFRAME_TEMPLATE = folder.file("iframe.html");
        MarkerRecord marker;
        marker.KOORD = "1,2";
        markers.appendMarker(marker);
        desktop.clear();
    }

    GenerationResult generate(bool noUpload = false) {
        GenerationContext context{session, desktop, ftp, {}, folder.file("template"), folder.file("out"),
                                  noUpload};
        return generatePage(context);
    }
    std::string pageFile() const { return folder.file("out/out.html"); }
    std::string iframePageFile() const { return folder.file("out/out2.html"); }

    TempFolder folder;
    RecordingDesktop desktop;
    CountingFtpClient ftp;
    std::unique_ptr<SettingsStore> store;
    MarkerList markers;
    HeadlessControls controls;
    ConfigurationSession session;
};

TEST_F(PageGeneration, WritesThePageAfterSavingTheConfiguration) {
    writeFile(pageFile(), std::string(5000, 'x'));  // a longer page of an earlier run is written over
    controls.state().fields.TITLE = "Neuer Titel";
    const GenerationResult result = generate();
    EXPECT_TRUE(result.completed);
    EXPECT_TRUE(result.settingsSaved);
    EXPECT_EQ(result.pageFile, pageFile());
    EXPECT_EQ(readFile(pageFile()),
              "<title>Neuer Titel</title>\nvar marker1=new GMarker(new "
              "GLatLng(1,2));\r\nmap.addOverlay(marker1);\r\n");
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_EQ(desktop.busyScopesOpened(), 1);
    EXPECT_EQ(desktop.busyDepth(), 0);

    SettingsStore reread{SettingsFile(folder.file("main.dat"))};
    ASSERT_EQ(reread.load().status, LoadStatus::Loaded);
    EXPECT_EQ(reread.get("MAIN_Test", "TITLE", ""), "Neuer Titel");
    EXPECT_EQ(reread.get("MAIN_Test", "ITEM1_KOORD", ""), "1,2");
}

TEST_F(PageGeneration, AnUnreadableTemplateEndsTheGenerationAfterTheSave) {
    std::filesystem::remove(folder.file("template/main.txt"));
    std::filesystem::create_directory(folder.file("template/main.txt"));
    writeFile(pageFile(), "alt");
    controls.state().fields.TITLE = "Gespeichert";
    controls.state().fields.USE_CLIPBOARD = 1;

    const GenerationResult result = generate();
    EXPECT_FALSE(result.completed);
    EXPECT_TRUE(result.pageFile.empty());
    EXPECT_EQ(readFile(pageFile()), "alt");
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0], "Die Datei '" + folder.file("template/main.txt") +
                                         "' konnte nicht gelesen werden: Es handelt sich um einen Ordner.");
    EXPECT_EQ(desktop.calls()[0].icon, MessageIcon::Error);
    EXPECT_TRUE(desktop.texts(RecordingDesktop::Kind::Clipboard).empty());  // no delivery
    EXPECT_EQ(desktop.busyDepth(), 0);

    SettingsStore reread{SettingsFile(folder.file("main.dat"))};
    ASSERT_EQ(reread.load().status, LoadStatus::Loaded);
    EXPECT_EQ(reread.get("MAIN_Test", "TITLE", ""), "Gespeichert");
}

TEST_F(PageGeneration, AMissingMainTemplateGivesAnEmptyPageThatIsDelivered) {
    std::filesystem::remove(folder.file("template/main.txt"));
    controls.state().fields.USE_CLIPBOARD = 1;
    const GenerationResult result = generate();
    EXPECT_TRUE(result.completed);
    EXPECT_EQ(readFile(pageFile()), "");
    EXPECT_EQ(desktop.texts(RecordingDesktop::Kind::Clipboard), std::vector<std::string>{""});
}

TEST_F(PageGeneration, DeliveryGetsThePageText) {
    controls.state().fields.USE_CLIPBOARD = 1;
    const GenerationResult result = generate();
    EXPECT_TRUE(result.completed);
    EXPECT_EQ(desktop.texts(RecordingDesktop::Kind::Clipboard),
              std::vector<std::string>{readFile(pageFile())});
}

TEST_F(PageGeneration, IframePage) {
    const std::string iframe = folder.file("iframe.html");
    const struct {
        const char* what;
        bool create;
        const char* templateText;  // nullptr: no template
        std::string message;
        std::string page;  // the IFrame page file afterwards
    } cases[] = {
        {"filled in", true, "<iframe src='$IFRAME_SOURCE'></iframe> $IFRAME_SOURCE", "",
         "<iframe src='karte.html'></iframe> karte.html"},
        {"no variable", true, "<p>ohne</p>",
         "Die Variable '$IFRAME_SOURCE' wurde nicht im IFrame-Template '" + iframe + "' gefunden.",
         "<p>ohne</p>"},
        {"missing", true, nullptr, "Das IFrame-Template '" + iframe + "' wurde nicht gefunden.", "alt"},
        {"not asked for: a plain copy", false, "<iframe src='$IFRAME_SOURCE'>", "",
         "<iframe src='$IFRAME_SOURCE'>"},
        {"not asked for and missing", false, nullptr, "", "alt"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(iframe);
        if (c.templateText) writeFile(iframe, c.templateText);
        writeFile(iframePageFile(), "alt");
        desktop.clear();
        controls.state().fields.CREATE_IFRAME = c.create;
        controls.state().fields.FILENAME = " karte.html\t";

        const GenerationResult result = generate();
        EXPECT_TRUE(result.completed) << c.what;
        EXPECT_EQ(readFile(iframePageFile()), c.page) << c.what;
        const std::vector<std::string> expected =
            c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message};
        EXPECT_EQ(desktop.messages(), expected) << c.what;
        EXPECT_TRUE(std::filesystem::exists(pageFile())) << c.what;
    }
    EXPECT_EQ(session.current().map.FILENAME, "karte.html");
}

// The map's file name goes into the IFrame page's markup: a name that could end the attribute or the tag is
// refused with a message, the generation ends, and nothing of it reaches the IFrame page.
TEST_F(PageGeneration, AnIframeFileNameThatCouldEndTheMarkupIsRefused) {
    writeFile(folder.file("iframe.html"), "<iframe src=\"$IFRAME_SOURCE\"></iframe>");
    controls.state().fields.CREATE_IFRAME = 1;
    for (const std::string name : {"x.html\" onload=\"alert(1)", "x.html' onload='a()", "a<b.html",
                                   "a>b.html", "a\x01b.html", "a\nb.html"}) {
        controls.state().fields.FILENAME = name;
        desktop.clear();
        std::filesystem::remove(pageFile());
        const GenerationResult result = generate();
        EXPECT_FALSE(result.completed) << name;
        EXPECT_EQ(desktop.messages(),
                  std::vector<std::string>{"Der Dateiname der Map darf f\xFCr die IFrame-Seite keine "
                                           "Anf\xFChrungszeichen, keine spitzen Klammern (< >) und keine "
                                           "Steuerzeichen enthalten."})
            << name;
        EXPECT_EQ(readFile(iframePageFile()), "<iframe src=\"$IFRAME_SOURCE\"></iframe>") << name;
        EXPECT_FALSE(std::filesystem::exists(pageFile())) << name;
    }
    controls.state().fields.FILENAME = "Karte & Co.html";
    desktop.clear();
    EXPECT_TRUE(generate().completed);
    EXPECT_EQ(readFile(iframePageFile()), "<iframe src=\"Karte & Co.html\"></iframe>");
}

TEST_F(PageGeneration, APageFileThatCannotBeWrittenIsReportedAndEndsTheGeneration) {
    controls.state().fields.USE_CLIPBOARD = 1;
    std::filesystem::remove_all(folder.file("out"));
    const GenerationResult result = generate();
    EXPECT_FALSE(result.completed);
    EXPECT_TRUE(result.pageFile.empty());
    EXPECT_EQ(desktop.messages(),
              std::vector<std::string>{"Die Datei '" + pageFile() +
                                       "' konnte nicht geschrieben werden: Der Ordner ist "
                                       "nicht vorhanden."});
    EXPECT_TRUE(desktop.texts(RecordingDesktop::Kind::Clipboard).empty());
}

TEST_F(PageGeneration, AnIframePageThatCannotBeWrittenIsReported) {
    writeFile(folder.file("iframe.html"), "$IFRAME_SOURCE");
    std::filesystem::create_directory(iframePageFile());
    controls.state().fields.CREATE_IFRAME = 1;
    const GenerationResult result = generate();
    EXPECT_TRUE(result.completed);
    EXPECT_EQ(desktop.messages(),
              std::vector<std::string>{"Die Datei '" + iframePageFile() +
                                       "' konnte nicht geschrieben werden: Es handelt sich "
                                       "um einen Ordner."});
    EXPECT_TRUE(std::filesystem::exists(pageFile()));
}

TEST_F(PageGeneration, AFailedSettingsSaveIsShownAndThePageStillMade) {
    SettingsStore unwritable{SettingsFile(folder.file("no/such/folder/main.dat"))};
    ConfigurationSession elsewhere(
        unwritable, markers, controls,
        Locations{.programFolder = folder.path(), .settingsFolder = folder.path()});
    elsewhere.setCurrentName("Test");
    GenerationContext context{elsewhere, desktop, ftp, {}, folder.file("template"), folder.file("out")};
    const GenerationResult result = generatePage(context);
    EXPECT_FALSE(result.settingsSaved);
    EXPECT_TRUE(result.completed);
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].rfind("Die Einstellungen konnten nicht gespeichert werden.\n", 0), 0u);
    EXPECT_GT(desktop.messages()[0].size(), 60u);  // the reason follows
    EXPECT_TRUE(std::filesystem::exists(pageFile()));
}

TEST_F(PageGeneration, NoUploadLeavesTheStoredSettingAsItIs) {
    controls.state().fields.USE = 1;
    controls.state().fields.SERVER = "127.0.0.1";
    const GenerationResult withoutUpload = generate(true);
    EXPECT_TRUE(withoutUpload.completed);
    EXPECT_EQ(ftp.connects, 0);
    EXPECT_EQ(store->get("FTP_Test", "USE", ""), "1");
    EXPECT_EQ(session.current().map.USE, 1);

    const GenerationResult withUpload = generate(false);
    EXPECT_FALSE(withUpload.completed);
    EXPECT_EQ(ftp.connects, 1);
}

TEST_F(PageGeneration, AStoreLetGoAfterTheSaveStillGivesTheWholePageAndKeepsTheFile) {
    controls.state().fields.TITLE = "Zuletzt";
    GenerationContext context{session, desktop, ftp, {}, folder.file("template"), folder.file("out")};
    context.unloadStoreAfterSave = true;
    const GenerationResult result = generatePage(context);
    EXPECT_TRUE(result.completed);
    EXPECT_TRUE(result.settingsSaved);
    EXPECT_EQ(
        readFile(pageFile()),
        "<title>Zuletzt</title>\nvar marker1=new GMarker(new GLatLng(1,2));\r\nmap.addOverlay(marker1);\r\n");
    EXPECT_EQ(store->count(), 0u);
    const std::string saved = readFile(folder.file("main.dat"));
    const SaveResult again = store->save(true);
    EXPECT_FALSE(again.ok);  // an emptied store never writes over the settings it let go of
    EXPECT_FALSE(again.error.empty());
    EXPECT_EQ(readFile(folder.file("main.dat")), saved);
    SettingsStore reread{SettingsFile(folder.file("main.dat"))};
    ASSERT_EQ(reread.load().status, LoadStatus::Loaded);
    EXPECT_EQ(reread.get("MAIN_Test", "TITLE", ""), "Zuletzt");
}

}  // namespace
}  // namespace pinforge
