#include "FtpTestServer.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace pinforge::test {
namespace {

int listeningSocket(sockaddr_in& address) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

FtpTestServer::FtpTestServer(const Options& options) {
    std::vector<std::string> args = {
        PINFORGE_FTP_PYTHON, PINFORGE_FTP_SERVER_SCRIPT, "--root", options.root, "--user", options.user};
    if (!options.tlsCertificate.empty()) {
        args.push_back("--tls");
        args.push_back(options.tlsCertificate);
    }
    args.insert(args.end(), options.faults.begin(), options.faults.end());
    std::vector<std::string> environment = {"FTP_TEST_PASSWORD=" + options.password,
                                            "PYTHONDONTWRITEBYTECODE=1", "LC_ALL=C.UTF-8"};
    std::vector<char*> argv, envp;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);

    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        m_error = "pipe failed";
        return;
    }
    m_pid = ::fork();
    if (m_pid == 0) {
        // A test that dies without its destructors takes its server with it.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::dup2(pipeFds[1], STDOUT_FILENO);
        // The server's access log would only bury the test output.
        const int devNull = ::open("/dev/null", O_WRONLY);
        if (devNull >= 0) ::dup2(devNull, STDERR_FILENO);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    if (m_pid < 0) {
        ::close(pipeFds[0]);
        m_error = "fork failed";
        return;
    }
    std::string line;
    pollfd waitFor{pipeFds[0], POLLIN, 0};
    while (line.find('\n') == std::string::npos && ::poll(&waitFor, 1, 15000) > 0) {
        char buffer[64];
        const ssize_t got = ::read(pipeFds[0], buffer, sizeof buffer);
        if (got <= 0) break;
        line.append(buffer, static_cast<size_t>(got));
    }
    ::close(pipeFds[0]);
    if (line.rfind("PORT ", 0) == 0) m_port = std::atoi(line.c_str() + 5);
    if (m_port == 0) m_error = "the FTP test server did not start (" + std::string(PINFORGE_FTP_PYTHON) + ")";
}

FtpTestServer::~FtpTestServer() {
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGTERM);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
}

SilentListener::SilentListener() {
    sockaddr_in address;
    m_socket = listeningSocket(address);
    if (m_socket >= 0 && ::listen(m_socket, 8) == 0) m_port = ntohs(address.sin_port);
}

SilentListener::~SilentListener() {
    if (m_socket >= 0) ::close(m_socket);
}

int unusedPort() {
    sockaddr_in address;
    const int fd = listeningSocket(address);
    if (fd < 0) return 0;
    ::close(fd);
    return ntohs(address.sin_port);
}

}  // namespace pinforge::test
