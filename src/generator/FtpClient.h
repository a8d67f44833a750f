#pragma once
// The FTP operations delivery needs, behind a small interface so that delivery runs against a real server in
// tests and the window and the command line share one implementation (CurlFtpClient). A connection is open
// from a successful connect until its object is destroyed; destroying it closes everything it opened.
//
// All texts are Windows-1252 like the rest of the core; the client converts user, password, folder and file
// names to UTF-8 for the wire. Remote paths are absolute ("/" or "/folder/name").

#include <memory>
#include <string>
#include <string_view>

namespace pinforge {

inline constexpr std::string_view kFtpAgentName = "velquist-pinforger";

struct FtpLogin {
    // Host name with an optional ":port"; "ftps://" selects TLS, "sftp://" SSH; a plain name is plain FTP.
    std::string server;
    std::string user;
    std::string password;           // never shown, logged or put into an error text
    bool directConnection = false;  // no proxy for this connection ("Direkte Internetverbindung")
};

class FtpConnection {
public:
    virtual ~FtpConnection() = default;

    // Makes folder the current remote folder. False when the server refuses it.
    virtual bool setCurrentDirectory(std::string_view folder) = 0;
    // A fresh listing of folder (never a cached one); true when it names at least one entry. A folder that
    // does not exist finds nothing.
    virtual bool listingFindsEntries(std::string_view folder) = 0;
    // One create call for folder; parent folders are not created.
    virtual bool createDirectory(std::string_view folder) = 0;
    // Uploads the local file to remotePath as a binary (image mode) transfer. Where the server can rename,
    // the file at remotePath is replaced only by a complete upload; a failed one leaves it as it was.
    virtual bool putFile(const std::string& localPath, std::string_view remotePath) = 0;
    // True when the last operation failed because the user stopped it (the client's progress report said
    // so), not the server or the line.
    virtual bool cancelled() const { return false; }
};

struct FtpConnectResult {
    std::unique_ptr<FtpConnection> connection;  // null when connecting failed
    std::string
        error;  // why it failed, for the user (Windows-1252, never holding the password); may be empty
    bool cancelled = false;  // the user stopped connecting
};

class FtpClient {
public:
    virtual ~FtpClient() = default;

    // Connects and logs in. Passive mode; the agent name is kFtpAgentName.
    [[nodiscard]] virtual FtpConnectResult connect(const FtpLogin& login) = 0;
};

}  // namespace pinforge
