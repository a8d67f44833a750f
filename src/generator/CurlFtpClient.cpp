#include "generator/CurlFtpClient.h"

#include <curl/curl.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "generator/FtpServerAddress.h"
#include "generator/TextEdits.h"
#include "platform/Cp1252.h"

namespace pinforge {
namespace {

constexpr size_t kMaxErrorText = 4096;

using Transport = FtpTransport;

struct Endpoint {
    Transport transport = Transport::Ftp;
    std::string urlBase;  // scheme and authority, "ftp://host:2121"
};

// The server field becomes the authority of a URL, so anything that could carry a path, a query, a user or
// a second line is refused here instead of being handed to the URL parser.
std::optional<Endpoint> parseServer(std::string_view server) {
    const FtpServerAddress address = splitFtpServer(server);
    if (address.host.empty()) return std::nullopt;
    for (const char c : address.host) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || std::strchr(" /\\?#@%", c) != nullptr) return std::nullopt;
    }
    std::string scheme = "ftp://";
    if (address.transport == Transport::ImplicitTls) scheme = "ftps://";
    if (address.transport == Transport::Ssh) scheme = "sftp://";
    return Endpoint{address.transport, scheme + cp1252ToUtf8(address.host)};
}

void replaceAll(std::string& text, std::string_view piece, std::string_view by) {
    if (piece.empty()) return;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + by.size()))
        text.replace(at, piece.size(), by);
}

using ProgressReport = CurlFtpClient::Progress;

int reportProgress(void* report, curl_off_t, curl_off_t, curl_off_t uploadTotal, curl_off_t uploadNow) {
    const auto bytes = [](curl_off_t n) { return n > 0 ? static_cast<std::uint64_t>(n) : std::uint64_t{0}; };
    return (*static_cast<const ProgressReport*>(report))(bytes(uploadNow), bytes(uploadTotal)) ? 0 : 1;
}

size_t countListing(char*, size_t size, size_t count, void* userData) {
    *static_cast<size_t*>(userData) += size * count;
    return size * count;
}

class CurlFtpConnection final : public FtpConnection {
public:
    CurlFtpConnection(CURL* curl, Endpoint endpoint, const FtpLogin& login,
                      const CurlFtpClient::Options& options, const CurlFtpClient::Progress& progress)
        : m_curl(curl),
          m_endpoint(std::move(endpoint)),
          m_user(cp1252ToUtf8(login.user)),
          m_password(cp1252ToUtf8(login.password)),
          m_passwordCp1252(login.password),
          m_direct(login.directConnection),
          m_options(options),
          m_progress(progress) {}
    CurlFtpConnection(const CurlFtpConnection&) = delete;
    CurlFtpConnection& operator=(const CurlFtpConnection&) = delete;
    ~CurlFtpConnection() override { curl_easy_cleanup(m_curl); }

    // Logs in without a transfer; the handle keeps the connection open for the calls that follow.
    bool login() {
        if (!prepare(rootUrl())) return false;
        curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
        return perform();
    }

    bool setCurrentDirectory(std::string_view folder) override {
        if (!prepare(remoteUrl(folderPath(folder)))) return false;
        curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
        return perform();
    }

    bool listingFindsEntries(std::string_view folder) override {
        if (!prepare(remoteUrl(folderPath(folder)))) return false;
        size_t listed = 0;
        curl_easy_setopt(m_curl, CURLOPT_DIRLISTONLY, 1L);
        curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &countListing);
        curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &listed);
        return perform() && listed > 0;
    }

    bool createDirectory(std::string_view folder) override {
        std::string path(folder);
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        if (containsControlCharacter(path) || !prepare(rootUrl())) return false;
        const std::string utf8 = cp1252ToUtf8(path);
        std::string command;
        if (m_endpoint.transport == Transport::Ssh) {
            std::string quoted = utf8;
            replaceAll(quoted, "\\", "\\\\");
            replaceAll(quoted, "\"", "\\\"");
            command = "mkdir \"" + quoted + "\"";
        } else {
            command = "MKD " + utf8;
        }
        curl_slist* commands = curl_slist_append(nullptr, command.c_str());
        if (!commands) return false;
        curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(m_curl, CURLOPT_QUOTE, commands);
        const bool ok = perform();
        curl_easy_setopt(m_curl, CURLOPT_QUOTE, nullptr);
        curl_slist_free_all(commands);
        return ok;
    }

    bool putFile(const std::string& localPath, std::string_view remotePath) override {
        if (remotePath.empty() || remotePath.back() == '/' || !prepare(remoteUrl(remotePath))) return false;
        std::FILE* file = std::fopen(localPath.c_str(), "rb");
        if (!file) return false;
        long size = -1;
        if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
        if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
            std::fclose(file);
            return false;
        }
        curl_easy_setopt(m_curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(m_curl, CURLOPT_READDATA, file);
        curl_easy_setopt(m_curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
        const bool ok = perform();
        curl_easy_setopt(m_curl, CURLOPT_READDATA, nullptr);
        std::fclose(file);
        return ok;
    }

    // The library's text for the last failure, with the password taken out wherever it might appear.
    std::string lastError() const {
        std::string text = curl_easy_strerror(m_lastCode);
        if (m_errorBuffer[0] != '\0' && text != m_errorBuffer)
            text += std::string(" (") + m_errorBuffer + ")";
        if (!m_password.empty()) {
            replaceAll(text, m_password, "***");
            if (char* escaped =
                    curl_easy_escape(m_curl, m_password.data(), static_cast<int>(m_password.size()))) {
                replaceAll(text, escaped, "***");
                curl_free(escaped);
            }
        }
        std::string result = utf8ToCp1252Lossy(text);
        if (!m_passwordCp1252.empty()) replaceAll(result, m_passwordCp1252, "***");
        if (result.size() > kMaxErrorText) result.resize(kMaxErrorText);
        return result;
    }

private:
    std::string rootUrl() const { return m_endpoint.urlBase + "/"; }

    static std::string folderPath(std::string_view folder) {
        std::string path(folder);
        if (path.empty() || path.back() != '/') path += '/';
        return path;
    }

    // An absolute remote path as a URL. For FTP a leading "%2F" makes the library start from "/" instead of
    // the login folder; SFTP paths in a URL are absolute already. Names are escaped one segment at a time.
    std::string remoteUrl(std::string_view path) const {
        if (containsControlCharacter(path)) return std::string();
        if (!path.empty() && path.front() == '/') path.remove_prefix(1);
        std::string url = m_endpoint.urlBase + (m_endpoint.transport == Transport::Ssh ? "/" : "/%2F");
        const std::string utf8 = cp1252ToUtf8(path);
        size_t from = 0;
        while (from <= utf8.size()) {
            size_t slash = utf8.find('/', from);
            if (slash == std::string::npos) slash = utf8.size();
            if (slash > from) {
                char* escaped = curl_easy_escape(m_curl, utf8.data() + from, static_cast<int>(slash - from));
                if (!escaped) return std::string();
                url += escaped;
                curl_free(escaped);
            }
            if (slash < utf8.size()) url += '/';
            from = slash + 1;
        }
        return url;
    }

    bool prepare(const std::string& url) {
        if (url.empty()) return false;
        curl_easy_reset(m_curl);
        m_errorBuffer[0] = '\0';
        m_lastCode = CURLE_OK;
        curl_easy_setopt(m_curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(m_curl, CURLOPT_PROTOCOLS_STR, "ftp,ftps,sftp");
        curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, m_errorBuffer);
        curl_easy_setopt(m_curl, CURLOPT_VERBOSE, 0L);
        curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(m_curl, CURLOPT_USERAGENT, std::string(kFtpAgentName).c_str());
        if (!m_user.empty()) {
            curl_easy_setopt(m_curl, CURLOPT_USERNAME, m_user.c_str());
            curl_easy_setopt(m_curl, CURLOPT_PASSWORD, m_password.c_str());
        }
        // A dead or stalled server ends in a failure instead of holding the window forever.
        const long seconds = m_options.timeoutSeconds;
        curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT, seconds);
        curl_easy_setopt(m_curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, seconds);
        curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_TIME, seconds);
        // Passive mode (EPSV, then PASV), binary transfers, no folders created on the way.
        curl_easy_setopt(m_curl, CURLOPT_FTPPORT, nullptr);
        curl_easy_setopt(m_curl, CURLOPT_FTP_USE_EPSV, 1L);
        curl_easy_setopt(m_curl, CURLOPT_TRANSFERTEXT, 0L);
        curl_easy_setopt(m_curl, CURLOPT_FTP_CREATE_MISSING_DIRS, static_cast<long>(CURLFTP_CREATE_DIR_NONE));
        curl_easy_setopt(m_curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_MULTICWD));
        if (m_direct) {
            curl_easy_setopt(m_curl, CURLOPT_PROXY, "");
            curl_easy_setopt(m_curl, CURLOPT_NOPROXY, "*");
        }
        if (m_progress) {
            curl_easy_setopt(m_curl, CURLOPT_NOPROGRESS, 0L);
            curl_easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, &reportProgress);
            curl_easy_setopt(m_curl, CURLOPT_XFERINFODATA, &m_progress);
        }
        // Through an HTTP proxy the FTP commands still need their own channel.
        curl_easy_setopt(m_curl, CURLOPT_HTTPPROXYTUNNEL, 1L);
        switch (m_endpoint.transport) {
            case Transport::Ftp:
                curl_easy_setopt(m_curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_NONE));
                break;
            case Transport::ExplicitTls:
                curl_easy_setopt(m_curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
                [[fallthrough]];
            case Transport::ImplicitTls:
                curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYPEER, 1L);
                curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYHOST, 2L);
                if (!m_options.caFile.empty())
                    curl_easy_setopt(m_curl, CURLOPT_CAINFO, m_options.caFile.c_str());
                break;
            case Transport::Ssh:
                curl_easy_setopt(m_curl, CURLOPT_SSH_KNOWNHOSTS, m_options.knownHostsFile.c_str());
                curl_easy_setopt(m_curl, CURLOPT_SSH_AUTH_TYPES,
                                 static_cast<long>(CURLSSH_AUTH_PASSWORD | CURLSSH_AUTH_KEYBOARD));
                break;
        }
        return true;
    }

    bool perform() {
        m_lastCode = curl_easy_perform(m_curl);
        return m_lastCode == CURLE_OK;
    }

    CURL* m_curl;
    Endpoint m_endpoint;
    std::string m_user;            // UTF-8, for the wire
    std::string m_password;        // UTF-8, for the wire
    std::string m_passwordCp1252;  // to scrub error texts
    bool m_direct;
    CurlFtpClient::Options m_options;
    CurlFtpClient::Progress m_progress;
    CURLcode m_lastCode = CURLE_OK;
    char m_errorBuffer[CURL_ERROR_SIZE] = {};
};

}  // namespace

CurlFtpClient::Options CurlFtpClient::optionsFrom(const Environment& environment) {
    Options options;
    options.timeoutSeconds = environment.seconds("PINFORGE_FTP_TIMEOUT_SECONDS", options.timeoutSeconds);
    // Without a home there is no list of trusted hosts, and an empty list trusts none.
    const std::string home = environment.get("HOME");
    if (!home.empty()) options.knownHostsFile = home + "/.ssh/known_hosts";
    return options;
}

FtpConnectResult CurlFtpClient::connect(const FtpLogin& login) {
    const std::optional<Endpoint> endpoint = parseServer(login.server);
    if (!endpoint) return {nullptr, "Ung\xFCltiger Servername \"" + login.server + "\"."};
    // Never on the wire: a line break would end the USER or PASS command and start another one.
    if (containsControlCharacter(login.user) || containsControlCharacter(login.password))
        return {nullptr, "Benutzername oder Kennwort enthalten ein Steuerzeichen."};
    CURL* curl = curl_easy_init();
    if (!curl) return {nullptr, curl_easy_strerror(CURLE_FAILED_INIT)};
    auto connection = std::make_unique<CurlFtpConnection>(curl, *endpoint, login, m_options, m_progress);
    if (!connection->login()) return {nullptr, connection->lastError()};
    return {std::move(connection), std::string()};
}

}  // namespace pinforge
