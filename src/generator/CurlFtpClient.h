#pragma once
// The FtpClient of the window and the command line, on libcurl: passive mode, binary transfers, bounded
// time-outs, the system's proxy settings unless a direct connection is asked for. "ftps://host" is FTP over
// TLS (implicit, port 990 unless given), "ftpes://host" FTP with AUTH TLS (port 21), both with the
// certificate checked; "sftp://host" is SSH, checked against ~/.ssh/known_hosts; a plain name is plain FTP.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "generator/FtpClient.h"
#include "platform/Environment.h"

namespace pinforge {

class CurlFtpClient : public FtpClient {
public:
    struct Options {
        // Limit for connecting, for each server answer and for a stalled transfer.
        long timeoutSeconds = 60;
        // Certificates to trust for TLS instead of the system's (tests); empty for the system's.
        std::string caFile;
        // The SSH hosts to trust; the default trusts none.
        std::string knownHostsFile = "/dev/null";
        // A private key to log in to SSH hosts with instead of the password (tests); empty for none.
        std::string sshKeyFile;
    };

    // The options of a run: the time-out from PINFORGE_FTP_TIMEOUT_SECONDS when that is a positive
    // number, and the hosts of ~/.ssh/known_hosts.
    static Options optionsFrom(const Environment& environment);

    // Called while an operation of a connection waits or sends, at least about once a second: the bytes
    // sent of the file being uploaded and its size (both 0 outside an upload). Returning false stops the
    // operation, which then fails.
    using Progress = std::function<bool(std::uint64_t sent, std::uint64_t total)>;

    CurlFtpClient() = default;
    explicit CurlFtpClient(Options options, Progress progress = {})
        : m_options(std::move(options)), m_progress(std::move(progress)) {}

    [[nodiscard]] FtpConnectResult connect(const FtpLogin& login) override;

private:
    Options m_options;
    Progress m_progress;
};

}  // namespace pinforge
