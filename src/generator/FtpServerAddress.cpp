#include "generator/FtpServerAddress.h"

#include "platform/AsciiFold.h"

namespace pinforge {

FtpServerAddress splitFtpServer(std::string_view server) {
    struct Prefix {
        std::string_view text;
        FtpTransport transport;
    };
    static constexpr Prefix kPrefixes[] = {
        {"ftps://", FtpTransport::ImplicitTls},
        {"ftpes://", FtpTransport::ExplicitTls},
        {"sftp://", FtpTransport::Ssh},
        {"ftp://", FtpTransport::Ftp},
    };
    for (const Prefix& prefix : kPrefixes) {
        if (server.size() >= prefix.text.size() &&
            equalsIgnoreAsciiCase(server.substr(0, prefix.text.size()), prefix.text))
            return {prefix.transport, std::string(server.substr(prefix.text.size()))};
    }
    return {FtpTransport::Ftp, std::string(server)};
}

}  // namespace pinforge
