// Uploads through the real libcurl client to the real test server.

#include <algorithm>
#include <cstdlib>

#include "DeliveryFixture.h"
#include "support/ScopedEnvironment.h"

namespace pinforge::test {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTransferFailed =
    "Fehler bei der \xDC"
    "bertragung.";
constexpr std::string_view kSameName =
    "Die Frame-Template-Datei und die Datei mit der Map haben den gleichen Dateinamen!";

TEST_F(DeliveryTest, FolderRules) {
    startServer();
    struct Case {
        std::string dir;
        std::vector<std::string> existing;  // folders on the server beforehand
        std::string remoteFile;             // where the page must land (UTF-8)
        std::string normalisedDir;
    };
    const Case cases[] = {
        {"\\meine_maps\\", {}, "meine_maps/map1.html", "/meine_maps/"},
        {"", {}, "map1.html", "/"},
        {"//tief/neu//", {"tief"}, "tief/neu/map1.html", "/tief/neu/"},  // the missing last level is made
        {"b\\c", {"b"}, "b/c/map1.html", "/b/c/"},
        {"voll", {"voll", "voll/alt"}, "voll/map1.html", "/voll/"},   // a listing that finds something
        {"Kart\xE9n", {}, "Kart\xC3\xA9n/map1.html", "/Kart\xE9n/"},  // names go on the wire as UTF-8
    };
    for (const Case& c : cases) {
        for (const std::string& folder : c.existing) fs::create_directories(m_root / folder);
        config.DIR = c.dir;
        config.WWW_URL = "http://www.example.com/x.html";
        desktop.clear();
        EXPECT_EQ(deliver(), DeliveryOutcome::Completed) << c.dir;
        EXPECT_TRUE(desktop.messages().empty()) << c.dir;
        EXPECT_EQ(remoteFile(c.remoteFile), kPage) << c.dir;
        EXPECT_EQ(config.DIR, c.normalisedDir);
    }
}

TEST_F(DeliveryTest, MissingDeeperFolderFailsTheTransfer) {
    startServer();
    config.DIR = "/fehlt/tiefer/";
    EXPECT_EQ(deliver(), DeliveryOutcome::Ended);
    EXPECT_EQ(desktop.messages(), std::vector<std::string>{std::string(kTransferFailed)});
    EXPECT_TRUE(opened().empty());
    EXPECT_TRUE(refreshed.empty());
    EXPECT_FALSE(fs::exists(m_root / "fehlt"));
}

TEST_F(DeliveryTest, PublishAddressFillsAnEmptyBrowserAddressAndIsShown) {
    startServer();
    config.SERVER = "  http://" + serverAddress() + "//";
    config.USER = "  " + config.USER + " ";
    config.PWD = "\t" + config.PWD + " ";
    config.FILENAME = " map1.html ";
    config.DIR = "meine_maps";
    config.WWW_URL = "";
    EXPECT_EQ(deliver(), DeliveryOutcome::Completed);
    const std::string address = serverAddress() + "/meine_maps/map1.html";
    EXPECT_EQ(config.WWW_URL, address);
    EXPECT_EQ(opened(), std::vector<std::string>{address});
    ASSERT_EQ(refreshed.size(), 1u);
    EXPECT_EQ(refreshed[0].WWW_URL, address);
    EXPECT_EQ(refreshed[0].SERVER, serverAddress());
    EXPECT_EQ(refreshed[0].DIR, "/meine_maps/");
    EXPECT_EQ(refreshed[0].PWD, kPassword);
    EXPECT_EQ(remoteFile("meine_maps/map1.html"), kPage);

    // A browser address that is set stays, and without OPEN_WEBSITE nothing is opened.
    desktop.clear();
    config.WWW_URL = "http://www.example.com/karte.html";
    config.OPEN_WEBSITE = 0;
    EXPECT_EQ(deliver(), DeliveryOutcome::Completed);
    EXPECT_EQ(config.WWW_URL, "http://www.example.com/karte.html");
    EXPECT_TRUE(opened().empty());
    EXPECT_EQ(refreshed.size(), 2u);
}

TEST_F(DeliveryTest, IframePageIsUploadedUnderTheTemplateName) {
    startServer();
    useIframeTemplate("iframe_seite.html");
    config.WWW_URL = "http://www.example.com/meine_maps/map1.html";
    EXPECT_EQ(deliver(), DeliveryOutcome::Completed);
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_EQ(remoteFile("meine_maps/map1.html"), readFile(files.pageFile));
    EXPECT_EQ(remoteFile("meine_maps/iframe_seite.html"), readFile(files.iframePageFile));
    EXPECT_EQ(remoteFile("meine_maps/iframe_seite.html"), kIframePage);
    EXPECT_EQ(opened(), (std::vector<std::string>{"http://www.example.com/meine_maps/map1.html",
                                                  "http://www.example.com/meine_maps/iframe_seite.html"}));
}

TEST_F(DeliveryTest, IframeTemplateWithTheMapsNameIsNotUploadedButDeliveryGoesOn) {
    startServer();
    useIframeTemplate("MAP1.Html");
    config.WWW_URL = "http://www.example.com/meine_maps/map1.html";
    EXPECT_EQ(deliver(), DeliveryOutcome::Completed);
    EXPECT_EQ(desktop.messages(), std::vector<std::string>{std::string(kSameName)});
    EXPECT_EQ(remoteFile("meine_maps/map1.html"), kPage);
    EXPECT_EQ(std::distance(fs::directory_iterator(m_root / "meine_maps"), fs::directory_iterator()), 1);
    EXPECT_EQ(opened(), (std::vector<std::string>{"http://www.example.com/meine_maps/map1.html",
                                                  "http://www.example.com/meine_maps/MAP1.Html"}));
    EXPECT_EQ(refreshed.size(), 1u);
}

TEST_F(DeliveryTest, EveryByteArrivesUnchanged) {
    startServer();
    std::string page;
    for (int round = 0; round < 4096; ++round)
        for (int byte = 0; byte < 256; ++byte) page += static_cast<char>((byte * 7 + round) & 0xFF);
    EXPECT_EQ(deliver(page), DeliveryOutcome::Completed);
    const auto uploaded = remoteFile("meine_maps/map1.html");
    ASSERT_TRUE(uploaded);
    EXPECT_EQ(uploaded->size(), page.size());
    EXPECT_TRUE(*uploaded == page);
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The page goes to a temporary name and is renamed over the old one only after the transfer completed: a
// full disk mid-way leaves the old page whole; a server that refuses renaming gets the direct upload.
TEST_F(DeliveryTest, APageIsReplacedWholeOrNotAtAll) {
    const std::string big(std::size_t{1} << 20, 'n');
    const struct {
        std::vector<std::string> faults;
        DeliveryOutcome outcome;
        std::string remotePage;
    } cases[] = {
        {{}, DeliveryOutcome::Completed, big},
        {{"--full-after=65536"}, DeliveryOutcome::Ended, "alt"},
        {{"--no-rename"}, DeliveryOutcome::Completed, big},
    };
    for (const auto& c : cases) {
        const std::string what = c.faults.empty() ? "plain" : c.faults[0];
        startServer(c.faults);
        fs::create_directories(m_root / "meine_maps");
        pinforge::testing::writeFile((m_root / "meine_maps" / "map1.html").string(), "alt");
        desktop.clear();
        EXPECT_EQ(deliver(big), c.outcome) << what;
        EXPECT_EQ(remoteFile("meine_maps/map1.html"), c.remotePage) << what;
        EXPECT_EQ(namesIn(m_root / "meine_maps"), std::vector<std::string>{"map1.html"}) << what;
        const std::vector<std::string> messages = c.outcome == DeliveryOutcome::Ended
                                                      ? std::vector<std::string>{std::string(kTransferFailed)}
                                                      : std::vector<std::string>{};
        EXPECT_EQ(desktop.messages(), messages) << what;
    }
}

// "Abbrechen" in the window's progress stops the upload; the old page stays and nothing of the new one is
// left on the server, although the window keeps saying stop.
TEST_F(DeliveryTest, ACancelledUploadLeavesTheOldPageAndNoPartOfTheNewOne) {
    startServer();
    fs::create_directories(m_root / "meine_maps");
    pinforge::testing::writeFile((m_root / "meine_maps" / "map1.html").string(), "alt");
    bool stopped = false;
    client = CurlFtpClient(testOptions(), [&stopped](std::uint64_t sent, std::uint64_t) {
        stopped = stopped || sent >= (std::uint64_t{256} << 10);
        return !stopped;
    });
    EXPECT_EQ(deliver(std::string(std::size_t{8} << 20, 'n')), DeliveryOutcome::Ended);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(desktop.messages(), std::vector<std::string>{"Die \xDC"
                                                           "bertragung wurde abgebrochen."});
    EXPECT_EQ(remoteFile("meine_maps/map1.html"), "alt");
    EXPECT_EQ(namesIn(m_root / "meine_maps"), std::vector<std::string>{"map1.html"});
}

TEST_F(DeliveryTest, ExplicitTlsChecksTheCertificateAndCarriesThePage) {
    startServer({}, true);
    config.SERVER = "ftpes://" + serverAddress();

    // The server's certificate comes from the test's own authority, unknown to the system: refused.
    EXPECT_EQ(deliver(), DeliveryOutcome::Ended);
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_NE(desktop.messages()[0].find("Der Server ist nicht als vertrauensw\xFCrdig bekannt"),
              std::string::npos)
        << desktop.messages()[0];
    EXPECT_FALSE(remoteFile("meine_maps/map1.html"));

    // Trusting that certificate (the test's own authority), the page and the IFrame page arrive byte for byte
    // over the TLS-only server, and an old page is replaced whole.
    CurlFtpClient::Options trusting = testOptions();
    trusting.caFile = certificateFile();
    client = CurlFtpClient(trusting);
    fs::create_directories(m_root / "meine_maps");
    pinforge::testing::writeFile((m_root / "meine_maps" / "map1.html").string(), "alt");
    useIframeTemplate("iframe_seite.html");
    desktop.clear();
    EXPECT_EQ(deliver(), DeliveryOutcome::Completed);
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_EQ(remoteFile("meine_maps/map1.html"), kPage);
    EXPECT_EQ(remoteFile("meine_maps/iframe_seite.html"), kIframePage);
    EXPECT_EQ(namesIn(m_root / "meine_maps"), (std::vector<std::string>{"iframe_seite.html", "map1.html"}));

    // A trusted authority does not make a certificate good for another name: it is for 127.0.0.1 only.
    config.SERVER = "ftpes://localhost:" + std::to_string(m_server->port());
    desktop.clear();
    EXPECT_EQ(deliver(), DeliveryOutcome::Ended);
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_NE(desktop.messages()[0].find("Der Server ist nicht als vertrauensw\xFCrdig bekannt"),
              std::string::npos)
        << desktop.messages()[0];
}

using pinforge::testing::ScopedEnvironment;

TEST_F(DeliveryTest, DirectConnectionBypassesTheProxyOfTheEnvironment) {
    startServer();
    const std::string deadProxy = "http://127.0.0.1:" + std::to_string(unusedPort());
    ScopedEnvironment environment;
    for (const char* name : {"ftp_proxy", "FTP_PROXY", "all_proxy", "ALL_PROXY"})
        environment.set(name, deadProxy.c_str());
    for (const char* name : {"no_proxy", "NO_PROXY"}) environment.set(name, nullptr);

    config.USE_DIRECT_INTERNETACCESS = 0;
    EXPECT_EQ(deliver(), DeliveryOutcome::Ended);
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_NE(desktop.messages()[0].find("Der Server ist nicht erreichbar ("), std::string::npos);

    desktop.clear();
    config.USE_DIRECT_INTERNETACCESS = 1;
    EXPECT_EQ(deliver(), DeliveryOutcome::Completed);
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_EQ(remoteFile("meine_maps/map1.html"), kPage);
}

}  // namespace
}  // namespace pinforge::test
