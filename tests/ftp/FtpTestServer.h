#pragma once
// Servers for the delivery tests: the real FTP server (ftp_test_server.py on Debian's pyftpdlib) as a child
// process on 127.0.0.1 and a free port, and a listener that accepts connections and never says a word.

#include <sys/types.h>

#include <string>
#include <vector>

namespace pinforge::test {

class FtpTestServer {
public:
    struct Options {
        std::string root;            // the user's home folder on the server
        std::string user;            // UTF-8
        std::string password;        // UTF-8
        std::string tlsCertificate;  // non-empty: AUTH TLS required, the test authority written here
        // Faults of ftp_test_server.py: "--stall-stor", "--stall-data", "--full-after=N", "--no-rename".
        std::vector<std::string> faults;
    };

    explicit FtpTestServer(const Options& options);
    FtpTestServer(const FtpTestServer&) = delete;
    FtpTestServer& operator=(const FtpTestServer&) = delete;
    ~FtpTestServer();

    // 0 when the server did not come up; error() then says why.
    int port() const { return m_port; }
    const std::string& error() const { return m_error; }

private:
    pid_t m_pid = -1;
    int m_port = 0;
    std::string m_error;
};

// A socket that listens but never accepts: the kernel completes the connection, no greeting ever comes.
class SilentListener {
public:
    SilentListener();
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;
    ~SilentListener();
    int port() const { return m_port; }

private:
    int m_socket = -1;
    int m_port = 0;
};

// A port on 127.0.0.1 where nothing listens (bound once, then released).
int unusedPort();

}  // namespace pinforge::test
