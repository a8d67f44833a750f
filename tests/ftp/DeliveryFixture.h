#pragma once
// Shared set-up of the delivery tests: a temporary folder with the server root and the local page files,
// a configuration that uploads to the test server, a RecordingDesktop, the real libcurl client and a record
// of every refresh of the window's fields.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "FtpTestServer.h"
#include "generator/CurlFtpClient.h"
#include "generator/Delivery.h"
#include "support/RecordingDesktop.h"
#include "support/TempFolder.h"

namespace pinforge::test {

inline constexpr std::string_view kUser = "pinforge";
inline constexpr std::string_view kPassword = "Geheim \xE4\xF6-42";  // Windows-1252; UTF-8 on the wire
inline constexpr std::string_view kPasswordUtf8 = "Geheim \xC3\xA4\xC3\xB6-42";
// Bytes a text-mode transfer would change: CR LF, lone LF, 8-bit characters.
inline constexpr std::string_view kPage = "<html>\r\n<b>M\xFCller</b>\n\x80 \xE4\r\n</html>\r\n";
inline constexpr std::string_view kIframePage = "<iframe src=\"map1.html\">\r\n\xDF</iframe>\n";
inline constexpr long kTestTimeoutSeconds = 3;

inline std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The client's options in the tests: the short time-out, nothing else trusted.
inline CurlFtpClient::Options testOptions() {
    CurlFtpClient::Options options;
    options.timeoutSeconds = kTestTimeoutSeconds;
    return options;
}

class DeliveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "pinforge-ftp-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        m_root = m_folder / "root";
        m_local = m_folder / "local";
        std::filesystem::create_directories(m_root);
        std::filesystem::create_directories(m_local);
        files.pageFile = (m_local / "out.html").string();
        files.iframePageFile = (m_local / "out2.html").string();

        config.USE = 1;
        config.DIR = "/meine_maps/";
        config.USER = std::string(kUser);
        config.PWD = std::string(kPassword);
        config.FILENAME = "map1.html";
        config.WWW_URL.clear();
        config.OPEN_WEBSITE = 1;
        config.USE_CLIPBOARD = 0;
        config.CREATE_IFRAME = 0;
        config.IFRAME_TEMPLATE.clear();
    }

    void TearDown() override {
        m_server.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    // Starts the FTP server and points SERVER at it; faults as in FtpTestServer::Options.
    void startServer(std::vector<std::string> faults = {}, bool tls = false) {
        FtpTestServer::Options options{m_root.string(), std::string(kUser), std::string(kPasswordUtf8),
                                       tls ? certificateFile() : std::string(), std::move(faults)};
        m_server = std::make_unique<FtpTestServer>(options);
        ASSERT_NE(m_server->port(), 0) << m_server->error();
        config.SERVER = serverAddress();
    }
    std::string serverAddress() const { return "127.0.0.1:" + std::to_string(m_server->port()); }
    // The certificate of the TLS server's test authority.
    std::string certificateFile() const { return (m_folder / "test-ca.pem").string(); }

    // A local IFrame template with the given file name; CREATE_IFRAME is switched on.
    void useIframeTemplate(const std::string& name) {
        const std::filesystem::path path = m_local / name;
        std::ofstream(path, std::ios::binary) << "<iframe src=\"$IFRAME_SOURCE\"></iframe>";
        config.IFRAME_TEMPLATE = path.string();
        config.CREATE_IFRAME = 1;
    }

    // Writes both page files as the page generation would, then runs delivery.
    DeliveryOutcome deliver(std::string_view page = kPage) {
        pinforge::testing::writeFile(files.pageFile, page);
        pinforge::testing::writeFile(files.iframePageFile, kIframePage);
        const DeliveryContext context{desktop, client,
                                      [this](const MapConfiguration& shown) { refreshed.push_back(shown); }};
        return deliverPage(config, page, files, context);
    }

    std::optional<std::string> remoteFile(const std::string& path) const { return readFile(m_root / path); }
    std::vector<std::string> opened() const { return desktop.texts(RecordingDesktop::Kind::OpenUrl); }

    MapConfiguration config;
    DeliveryFiles files;
    RecordingDesktop desktop;
    CurlFtpClient client{testOptions()};
    std::vector<MapConfiguration> refreshed;
    std::filesystem::path m_folder, m_root, m_local;
    std::unique_ptr<FtpTestServer> m_server;
};

}  // namespace pinforge::test
