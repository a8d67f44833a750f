// The delivery steps that need no server: normalising, the two checks, USE off, clipboard, browser addresses
// and the page file.

#include "DeliveryFixture.h"

namespace pinforge::test {
namespace {

constexpr std::string_view kNoServer = "Sie m\xFCssen einen FTP-Server angeben.";
constexpr std::string_view kNoFileName = "Sie m\xFCssen einen Zieldateinamen angeben.";

TEST(NormaliseFtpFields, TrimsAndReducesTheServerToItsHost) {
    struct Case {
        std::string server, expected;
    };
    const Case cases[] = {
        {" ftp.example.com\t", "ftp.example.com"},
        {"http://www.example.com/", "www.example.com"},
        {"  //www.example.com//  ", "www.example.com"},
        {"///", ""},
        {"http://http://x.de", "x.de"},
        {"x.de/http://", "x.de/http:"},     // the slashes go first, so this "http://" is no longer whole
        {"https://x.de/", "https://x.de"},  // only "http://" is removed
        {"ftps://ftp.example.com/", "ftps://ftp.example.com"},
        {"ftp.example.com:2121", "ftp.example.com:2121"},
    };
    for (const Case& c : cases) {
        MapConfiguration config;
        config.SERVER = c.server;
        normaliseFtpFields(config);
        EXPECT_EQ(config.SERVER, c.expected) << "SERVER \"" << c.server << "\"";
    }

    MapConfiguration config;
    config.FILENAME = " \tmap 1.html\r\n";
    config.USER = "  hans meier ";
    config.PWD = "\t ge heim \n";
    config.DIR = " \\meine_maps\\ ";
    normaliseFtpFields(config);
    EXPECT_EQ(config.FILENAME, "map 1.html");
    EXPECT_EQ(config.USER, "hans meier");
    EXPECT_EQ(config.PWD, "ge heim");
    EXPECT_EQ(config.DIR, " \\meine_maps\\ ");  // the folder is normalised only once connected
}

TEST(NormaliseRemoteFolder, BackslashesAndSlashesAtTheEnds) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "/"},
        {"/", "/"},
        {"\\\\", "/"},
        {"meine_maps", "/meine_maps/"},
        {"/meine_maps/", "/meine_maps/"},
        {"\\meine_maps\\", "/meine_maps/"},
        {"//a/b//", "/a/b/"},
        {"a\\b/", "/a/b/"},
    };
    for (const auto& [dir, expected] : cases)
        EXPECT_EQ(normaliseRemoteFolder(dir), expected) << "DIR " << dir;
}

TEST(PublishAddress, ServerFolderAndNameWithoutTheTransport) {
    EXPECT_EQ(publishAddress("ftp.example.com", "/meine_maps/", "map1.html"),
              "ftp.example.com/meine_maps/map1.html");
    EXPECT_EQ(publishAddress("www.example.com:2121", "/", "map1.html"), "www.example.com:2121/map1.html");
    EXPECT_EQ(publishAddress("FTPS://www.example.com", "/a/", "m.html"), "www.example.com/a/m.html");
    EXPECT_EQ(publishAddress("sftp://www.example.com", "/a/", "m.html"), "www.example.com/a/m.html");
    EXPECT_EQ(publishAddress("https://www.example.com", "/a/", "m.html"), "https://www.example.com/a/m.html");
}

TEST_F(DeliveryTest, ChecksEndTheGenerationWithTheirMessage) {
    struct Case {
        std::string server, fileName;
        std::string_view message;
    };
    // A server that is never contacted: an attempt would add a connection message.
    const std::string unused = "127.0.0.1:" + std::to_string(unusedPort());
    const Case cases[] = {
        {"", "map1.html", kNoServer},
        {" /// ", "map1.html", kNoServer},
        {"", "", kNoServer},
        {unused, " \t ", kNoFileName},
    };
    for (const Case& c : cases) {
        config.SERVER = c.server;
        config.FILENAME = c.fileName;
        config.USE_CLIPBOARD = 1;
        desktop.clear();
        refreshed.clear();
        EXPECT_EQ(deliver(), DeliveryOutcome::Ended);
        ASSERT_EQ(desktop.calls().size(), 2u) << c.message;
        // The clipboard step comes first and stays done.
        EXPECT_EQ(desktop.calls()[0].kind, RecordingDesktop::Kind::Clipboard);
        EXPECT_EQ(desktop.calls()[1].text, c.message);
        EXPECT_TRUE(refreshed.empty());
    }
}

TEST_F(DeliveryTest, UseOffNormalisesButNeitherUploadsNorOpensTheBrowser) {
    config.USE = 0;
    config.OPEN_WEBSITE = 1;
    config.SERVER = " http://ftp.example.com/ ";
    config.FILENAME = "";
    config.DIR = "\\meine_maps";
    EXPECT_EQ(deliver(), DeliveryOutcome::Completed);
    EXPECT_TRUE(desktop.calls().empty());
    ASSERT_EQ(refreshed.size(), 1u);
    EXPECT_EQ(refreshed[0].SERVER, "ftp.example.com");
    EXPECT_EQ(refreshed[0].WWW_URL, "");
    EXPECT_EQ(refreshed[0].DIR, "\\meine_maps");
}

TEST_F(DeliveryTest, ClipboardGetsExactlyThePageFileBytes) {
    config.USE = 0;
    config.USE_CLIPBOARD = 1;
    useIframeTemplate("iframe_seite.html");
    EXPECT_EQ(deliver(), DeliveryOutcome::Completed);
    const auto clipboard = desktop.texts(RecordingDesktop::Kind::Clipboard);
    ASSERT_EQ(clipboard.size(), 1u);
    EXPECT_EQ(std::optional<std::string>(clipboard[0]), readFile(files.pageFile));
    EXPECT_EQ(clipboard[0], kPage);

    // A clipboard that cannot be opened is passed over in silence.
    desktop.clear();
    desktop.setClipboardAvailable(false);
    EXPECT_EQ(deliver(), DeliveryOutcome::Completed);
    EXPECT_TRUE(desktop.messages().empty());

    desktop.clear();
    config.USE_CLIPBOARD = 0;
    EXPECT_EQ(deliver(), DeliveryOutcome::Completed);
    EXPECT_TRUE(desktop.texts(RecordingDesktop::Kind::Clipboard).empty());
}

TEST_F(DeliveryTest, BrowserAddressesOfThePageAndTheIframePage) {
    useIframeTemplate("iframe_seite.html");
    struct Case {
        int use, openWebsite, createIframe;
        std::string url;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {1,
         1,
         1,
         "http://www.example.com/maps/map1.html",
         {"http://www.example.com/maps/map1.html", "http://www.example.com/maps/iframe_seite.html"}},
        {1, 1, 1, "map1.html", {"map1.html", "map1.htmliframe_seite.html"}},
        {1, 1, 0, "http://www.example.com/maps/map1.html", {"http://www.example.com/maps/map1.html"}},
        {1, 0, 1, "http://www.example.com/maps/map1.html", {}},
        {0, 1, 1, "http://www.example.com/maps/map1.html", {}},
    };
    for (const Case& c : cases) {
        config.USE = c.use;
        config.OPEN_WEBSITE = c.openWebsite;
        config.CREATE_IFRAME = c.createIframe;
        config.WWW_URL = c.url;
        desktop.clear();
        openPublishedPage(config, desktop);
        EXPECT_EQ(opened(), c.expected) << c.url;
    }

    // A template that is gone by now gives no second address.
    config.USE = config.OPEN_WEBSITE = config.CREATE_IFRAME = 1;
    config.IFRAME_TEMPLATE = (m_local / "weg.html").string();
    desktop.clear();
    openPublishedPage(config, desktop);
    EXPECT_EQ(opened().size(), 1u);
}

}  // namespace
}  // namespace pinforge::test
