// Uploads over SFTP through the real libcurl client to a real OpenSSH server: the host key is checked, and
// folders are the account's own (relative to the login folder) unless they start at a folder of the root.

#include "DeliveryFixture.h"
#include "SshTestServer.h"

namespace pinforge::test {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kConnectFailed = "Die Verbindung zum FTP-Server ist fehlgeschlagen:\n";

class SftpDeliveryTest : public DeliveryTest {
protected:
    void SetUp() override {
        DeliveryTest::SetUp();
        m_login = m_root / "konto";
        fs::create_directories(m_login);
        fs::create_directories(m_folder / "ssh");
        m_ssh = std::make_unique<SshTestServer>((m_folder / "ssh").string(), m_login.string());
        ASSERT_NE(m_ssh->port(), 0) << m_ssh->error();
        config.SERVER = "sftp://127.0.0.1:" + std::to_string(m_ssh->port());
        config.USER = m_ssh->user();
        config.PWD.clear();
        trust(m_ssh->knownHostsFile());
    }
    void TearDown() override {
        m_ssh.reset();
        DeliveryTest::TearDown();
    }
    void trust(const std::string& knownHosts) {
        CurlFtpClient::Options options = testOptions();
        options.knownHostsFile = knownHosts;
        options.sshKeyFile = m_ssh->clientKeyFile();
        client = CurlFtpClient(options);
    }

    fs::path m_login;
    std::unique_ptr<SshTestServer> m_ssh;
};

TEST_F(SftpDeliveryTest, FoldersAreTheAccountsUnlessTheyStartAtAFolderOfTheRoot) {
    fs::create_directories(m_root / "oben");
    const struct {
        std::string dir;
        fs::path landsIn;
    } cases[] = {
        {"/meine_maps/", m_login / "meine_maps"},
        {"karten", m_login / "karten"},
        {"karten\\neu", m_login / "karten" / "neu"},
        {"", m_login},
        {"~/unter_tilde", m_login / "unter_tilde"},
        {(m_root / "oben").string(), m_root / "oben"},  // "/tmp/...": tmp is a folder of the root
    };
    for (const auto& c : cases) {
        config.DIR = c.dir;
        config.WWW_URL.clear();
        desktop.clear();
        EXPECT_EQ(deliver(), DeliveryOutcome::Completed) << c.dir;
        EXPECT_TRUE(desktop.messages().empty()) << c.dir << ": " << desktop.messages().front();
        EXPECT_EQ(readFile(c.landsIn / "map1.html"), kPage) << c.dir;
    }
    EXPECT_EQ(config.WWW_URL,
              "127.0.0.1:" + std::to_string(m_ssh->port()) + (m_root / "oben").string() + "/map1.html");
}

TEST_F(SftpDeliveryTest, ANewPageReplacesTheOldOneWholeAndEveryByteArrives) {
    fs::create_directories(m_login / "meine_maps");
    pinforge::testing::writeFile((m_login / "meine_maps" / "map1.html").string(), "alt");
    std::string page;
    for (int round = 0; round < 1024; ++round)
        for (int byte = 0; byte < 256; ++byte) page += static_cast<char>((byte * 7 + round) & 0xFF);
    EXPECT_EQ(deliver(page), DeliveryOutcome::Completed);
    EXPECT_TRUE(readFile(m_login / "meine_maps" / "map1.html") == page);
    EXPECT_EQ(std::distance(fs::directory_iterator(m_login / "meine_maps"), fs::directory_iterator()), 1);
}

TEST_F(SftpDeliveryTest, AnUnknownHostIsRefused) {
    const std::string empty = (m_folder / "leer_known_hosts").string();
    pinforge::testing::writeFile(empty, "");
    trust(empty);
    EXPECT_EQ(deliver(), DeliveryOutcome::Ended);
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].rfind(kConnectFailed, 0), 0u) << desktop.messages()[0];
    EXPECT_FALSE(fs::exists(m_login / "meine_maps"));
}

}  // namespace
}  // namespace pinforge::test
