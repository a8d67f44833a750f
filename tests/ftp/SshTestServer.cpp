#include "SshTestServer.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "FtpTestServer.h"

namespace pinforge::test {
namespace {

bool run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int devNull = ::open("/dev/null", O_WRONLY);
        if (devNull >= 0) ::dup2(devNull, STDOUT_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

SshTestServer::SshTestServer(const std::string& folder, const std::string& loginFolder)
    : m_folder(folder), m_loginFolder(loginFolder) {
    if (const passwd* account = ::getpwuid(::geteuid())) m_user = account->pw_name;
    if (!run({PINFORGE_SSH_KEYGEN, "-q", "-t", "ed25519", "-N", "", "-f", m_folder + "/host_key"}) ||
        !run({PINFORGE_SSH_KEYGEN, "-q", "-t", "ed25519", "-N", "", "-f", m_folder + "/client_key"})) {
        m_error = "ssh-keygen failed";
        return;
    }
    std::ofstream(m_folder + "/authorized_keys") << readAll(m_folder + "/client_key.pub");
    // sshd run by root insists on the folder that its unprivileged part is shut into; the system's own
    // service would create it at start.
    if (::geteuid() == 0) ::mkdir("/run/sshd", 0755);
    // Another test may take the chosen port between choosing and binding: then try another.
    for (int attempt = 0; attempt < 5 && m_port == 0; ++attempt) start();
}

bool SshTestServer::start() {
    const int port = unusedPort();
    const std::string config = m_folder + "/sshd_config";
    std::ofstream(config) << "Port " << port << "\nListenAddress 127.0.0.1\nHostKey " << m_folder
                          << "/host_key\nPidFile none\nAuthorizedKeysFile " << m_folder
                          << "/authorized_keys\nStrictModes no\nUsePAM no\nPasswordAuthentication no\n"
                             "KbdInteractiveAuthentication no\nPubkeyAuthentication yes\n"
                             "PermitRootLogin prohibit-password\nAllowUsers "
                          << m_user << "\nSubsystem sftp internal-sftp\nForceCommand internal-sftp -d "
                          << m_loginFolder << "\n";
    const std::string logFile = m_folder + "/sshd.log";
    std::vector<std::string> args = {PINFORGE_SSHD, "-D", "-e", "-f", config, "-E", logFile};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ::unlink(logFile.c_str());
    m_pid = ::fork();
    if (m_pid == 0) {
        // A test that dies without its destructors takes its server with it.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    // Ready once it says so in its log; gone when it ended (a taken port, a bad configuration).
    std::string log;
    for (int waited = 0; waited < 1000 && m_pid > 0; ++waited) {
        log = readAll(logFile);
        if (log.find("Server listening") != std::string::npos) break;
        if (::waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
            m_pid = -1;
            break;
        }
        ::usleep(10000);
    }
    if (log.find("Server listening") == std::string::npos) {
        m_error = "sshd did not start: " + log;
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
        m_pid = -1;
        return false;
    }
    const std::string hostKey = readAll(m_folder + "/host_key.pub");
    std::ofstream(knownHostsFile()) << "[127.0.0.1]:" << port << " "
                                    << hostKey.substr(0, hostKey.find(' ', hostKey.find(' ') + 1)) << "\n";
    m_port = port;
    return true;
}

SshTestServer::~SshTestServer() {
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGTERM);
    ::waitpid(m_pid, nullptr, 0);
}

}  // namespace pinforge::test
