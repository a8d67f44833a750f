#pragma once
// The SSH server of the SFTP tests: Debian's OpenSSH sshd as a child process on 127.0.0.1 and a free port,
// with a host key of its own and a configuration in a temporary folder. The account is the test's own
// user, logged in with a fresh key (its password is not known to the test); its file-transfer session
// starts in `loginFolder`, as a hosting account starts in its home folder, and "/" is the machine's root.

#include <sys/types.h>

#include <string>

namespace pinforge::test {

class SshTestServer {
public:
    // folder: an empty temporary folder for keys and configuration; loginFolder: where sessions start.
    SshTestServer(const std::string& folder, const std::string& loginFolder);
    SshTestServer(const SshTestServer&) = delete;
    SshTestServer& operator=(const SshTestServer&) = delete;
    ~SshTestServer();

    // 0 when the server did not come up; error() then says why.
    int port() const { return m_port; }
    const std::string& error() const { return m_error; }
    // The user to log in as, the client's private key and a known-hosts file that lists the server.
    const std::string& user() const { return m_user; }
    std::string clientKeyFile() const { return m_folder + "/client_key"; }
    std::string knownHostsFile() const { return m_folder + "/known_hosts"; }

private:
    bool start();

    std::string m_folder, m_loginFolder, m_user, m_error;
    pid_t m_pid = -1;
    int m_port = 0;
};

}  // namespace pinforge::test
