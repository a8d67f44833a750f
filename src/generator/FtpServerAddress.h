#pragma once
// The SERVER setting split into the transport its prefix asks for and the host with its optional port:
// "ftps://" FTP over TLS (implicit), "ftpes://" FTP with AUTH TLS, "sftp://" SSH, "ftp://" or no prefix plain
// FTP. Prefixes are recognised ignoring A-Z case; anything else stays part of the host text.

#include <string>
#include <string_view>

namespace pinforge {

enum class FtpTransport { Ftp, ImplicitTls, ExplicitTls, Ssh };

struct FtpServerAddress {
    FtpTransport transport = FtpTransport::Ftp;
    std::string host;  // "ftp.example.com", "ftp.example.com:2121"; Windows-1252
};

FtpServerAddress splitFtpServer(std::string_view server);

}  // namespace pinforge
