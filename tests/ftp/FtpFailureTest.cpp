// Servers that refuse, reject the login or fall silent: each ends the generation with a message, in bounded
// time, and never shows the password.

#include <chrono>

#include "DeliveryFixture.h"

namespace pinforge::test {
namespace {

constexpr std::string_view kConnectFailed = "Die Verbindung zum FTP-Server ist fehlgeschlagen:\n";
constexpr std::string_view kTransferFailed =
    "Fehler bei der \xDC"
    "bertragung.";

// Delivery ended at exactly one message and went no further.
void expectEndedAt(const RecordingDesktop& desktop, const std::string& fragment) {
    const auto messages = desktop.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(fragment), std::string::npos) << messages[0];
    EXPECT_TRUE(desktop.texts(RecordingDesktop::Kind::OpenUrl).empty());
}

TEST_F(DeliveryTest, WrongPasswordShowsTheLibrarysTextWithoutThePassword) {
    startServer();
    const std::string wrong = "falsch-\xE4-Kennwort";
    config.PWD = wrong;
    config.DIR = "\\meine_maps";
    EXPECT_EQ(deliver(), DeliveryOutcome::Ended);
    expectEndedAt(desktop,
                  std::string(kConnectFailed) + "Der Server hat Benutzername oder Kennwort abgelehnt (");
    const std::string message = desktop.messages().at(0);
    EXPECT_EQ(message.rfind(kConnectFailed, 0), 0u);
    EXPECT_EQ(message.find(wrong), std::string::npos);
    EXPECT_EQ(message.find("falsch"), std::string::npos);
    EXPECT_TRUE(refreshed.empty());
    EXPECT_EQ(config.DIR, "\\meine_maps");  // not connected, so not normalised
    EXPECT_FALSE(std::filesystem::exists(m_root / "meine_maps"));
}

TEST_F(DeliveryTest, RefusedConnection) {
    config.SERVER = "127.0.0.1:" + std::to_string(unusedPort());
    EXPECT_EQ(deliver(), DeliveryOutcome::Ended);
    expectEndedAt(desktop, std::string(kConnectFailed) + "Der Server ist nicht erreichbar (");
    EXPECT_TRUE(refreshed.empty());
}

TEST_F(DeliveryTest, ServerThatNeverAnswersEndsWithinTheTimeOut) {
    SilentListener silent;
    ASSERT_NE(silent.port(), 0);
    config.SERVER = "127.0.0.1:" + std::to_string(silent.port());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(deliver(), DeliveryOutcome::Ended);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    expectEndedAt(desktop, std::string(kConnectFailed) +
                               "Der Server antwortet nicht (Zeit\xFC"
                               "berschreitung)");
    EXPECT_LT(elapsed, std::chrono::seconds(kTestTimeoutSeconds + 5));
}

// A server that takes the upload command and then answers nothing more, and one that stops reading the
// data mid-way: both end within the time-out (the library's own low-speed check ended the second one some
// six seconds after it; the bound leaves a second for the set-up of a busy machine).
TEST_F(DeliveryTest, TransferThatStallsEndsWithinTheTimeOut) {
    for (const char* fault : {"--stall-stor", "--stall-data"}) {
        startServer({fault});
        desktop.clear();
        const auto start = std::chrono::steady_clock::now();
        const std::string page = fault == std::string_view("--stall-stor")
                                     ? std::string(kPage)
                                     : std::string(std::size_t{32} << 20, 'x');
        EXPECT_EQ(deliver(page), DeliveryOutcome::Ended);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        expectEndedAt(desktop, std::string(kTransferFailed));
        EXPECT_EQ(desktop.messages().at(0), kTransferFailed);
        EXPECT_LT(elapsed, std::chrono::milliseconds(kTestTimeoutSeconds * 1000 + 1000)) << fault;
    }
}

TEST_F(DeliveryTest, SshToAServerThatSpeaksNoSshEndsWithTheLibrarysText) {
    startServer();
    config.SERVER = "sftp://" + serverAddress();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(deliver(), DeliveryOutcome::Ended);
    expectEndedAt(desktop, std::string(kConnectFailed));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(kTestTimeoutSeconds + 5));
}

TEST_F(DeliveryTest, ServerNamesThatAreNoHostAreRefusedBeforeConnecting) {
    for (const std::string server :
         {"127.0.0.1:21/unten", "https://127.0.0.1", "jemand@127.0.0.1", "127.0.0.1\r\nDELE x"}) {
        config.SERVER = server;
        desktop.clear();
        EXPECT_EQ(deliver(), DeliveryOutcome::Ended) << server;
        expectEndedAt(desktop, "Ung\xFCltiger Servername");
    }
}

// A line break in the login would give the server a command of its own: nothing is sent at all.
TEST_F(DeliveryTest, ControlCharactersInUserOrPasswordAreRefusedBeforeConnecting) {
    startServer();
    std::filesystem::create_directories(m_root / "meine_maps");
    pinforge::testing::writeFile((m_root / "meine_maps" / "alt.html").string(), "alt");
    const struct {
        std::string user, password, reason;
    } cases[] = {
        {std::string(kUser), std::string(kPassword) + "\r\nDELE /meine_maps/alt.html",
         "Das Kennwort enth\xE4lt ein Steuerzeichen (etwa einen Zeilenumbruch)."},
        {std::string(kUser) + "\r\nDELE /meine_maps/alt.html", std::string(kPassword),
         "Der Benutzername enth\xE4lt ein Steuerzeichen (etwa einen Zeilenumbruch)."},
        {std::string(kUser),
         "a\x01"
         "b",
         "Das Kennwort enth\xE4lt ein Steuerzeichen (etwa einen Zeilenumbruch)."},
    };
    for (const auto& c : cases) {
        config.USER = c.user;
        config.PWD = c.password;
        desktop.clear();
        EXPECT_EQ(deliver(), DeliveryOutcome::Ended);
        EXPECT_EQ(desktop.messages(),
                  std::vector<std::string>{std::string(kTransferFailed) + "\n" + c.reason});
        EXPECT_EQ(readFile(m_root / "meine_maps" / "alt.html"), "alt");
        EXPECT_FALSE(remoteFile("meine_maps/map1.html"));
        // The client refuses such a login on its own as well.
        FtpConnectResult connected = client.connect({config.SERVER, c.user, c.password, false});
        EXPECT_FALSE(connected.connection);
        EXPECT_EQ(connected.error.find("DELE"), std::string::npos);
    }
}

TEST(CurlFtpClientOptions, TimeOutAndKnownHostsFromTheEnvironment) {
    const std::pair<const char*, long> cases[] = {{"7", 7}, {"0", 60}, {"-3", 60}, {"5s", 60}, {"", 60}};
    for (const auto& [text, expected] : cases) {
        const Environment environment(Environment::Variables{{"PINFORGE_FTP_TIMEOUT_SECONDS", text}});
        EXPECT_EQ(CurlFtpClient::optionsFrom(environment).timeoutSeconds, expected) << text;
    }
    EXPECT_EQ(
        CurlFtpClient::optionsFrom(Environment(Environment::Variables{{"HOME", "/home/u"}})).knownHostsFile,
        "/home/u/.ssh/known_hosts");
    EXPECT_EQ(CurlFtpClient::optionsFrom(Environment()).knownHostsFile, "/dev/null");
}

}  // namespace
}  // namespace pinforge::test
