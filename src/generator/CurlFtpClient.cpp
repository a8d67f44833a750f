#include "generator/CurlFtpClient.h"

#include <unistd.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <set>

#include "generator/FtpServerAddress.h"
#include "generator/TextEdits.h"
#include "places/CurlLibrary.h"
#include "places/TransferErrorText.h"
#include "platform/Cp1252.h"
#include "platform/Cp1252Literal.h"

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

size_t collectListing(char* data, size_t size, size_t count, void* userData) {
    static_cast<std::string*>(userData)->append(data, size * count);
    return size * count;
}

size_t countListing(char*, size_t size, size_t count, void* userData) {
    *static_cast<size_t*>(userData) += size * count;
    return size * count;
}

// Ends an operation when no byte has moved either way for the time-out. The library looks in about once a
// second while a transfer waits, so the watchdog ends it in the last second before the time-out is over
// rather than up to a second after.
struct Watchdog {
    std::chrono::steady_clock::duration limit{};
    const CurlFtpClient::Progress* report = nullptr;  // told of every call, when there is one
    std::chrono::steady_clock::time_point lastMove{};
    curl_off_t lastBytes = -1;
    bool fired = false;

    void start() {
        lastMove = std::chrono::steady_clock::now();
        lastBytes = -1;
        fired = false;
    }

    static int onProgress(void* self, curl_off_t, curl_off_t downloaded, curl_off_t uploadTotal,
                          curl_off_t uploaded) {
        auto& dog = *static_cast<Watchdog*>(self);
        const auto bytes = [](curl_off_t n) {
            return n > 0 ? static_cast<std::uint64_t>(n) : std::uint64_t{0};
        };
        if (dog.report && *dog.report && !(*dog.report)(bytes(uploaded), bytes(uploadTotal))) return 1;
        const auto now = std::chrono::steady_clock::now();
        if (downloaded + uploaded != dog.lastBytes) {
            dog.lastBytes = downloaded + uploaded;
            dog.lastMove = now;
            return 0;
        }
        const auto early = dog.limit > std::chrono::seconds(2) ? std::chrono::seconds(1) : dog.limit / 2;
        if (dog.limit.count() > 0 && now - dog.lastMove >= dog.limit - early) {
            dog.fired = true;
            return 1;
        }
        return 0;
    }
};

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
    ~CurlFtpConnection() override { libcurl::easy_cleanup(m_curl); }

    // Logs in without a transfer; the handle keeps the connection open for the calls that follow.
    bool login() {
        if (!prepare(rootUrl())) return false;
        libcurl::easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
        return perform();
    }

    bool setCurrentDirectory(std::string_view folder) override {
        if (!prepare(remoteUrl(folderPath(folder)))) return false;
        libcurl::easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
        return perform();
    }

    bool listingFindsEntries(std::string_view folder) override {
        if (!prepare(remoteUrl(folderPath(folder)))) return false;
        size_t listed = 0;
        libcurl::easy_setopt(m_curl, CURLOPT_DIRLISTONLY, 1L);
        libcurl::easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &countListing);
        libcurl::easy_setopt(m_curl, CURLOPT_WRITEDATA, &listed);
        return perform() && listed > 0;
    }

    bool createDirectory(std::string_view folder) override {
        std::string path(folder);
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        if (containsControlCharacter(path)) return false;
        if (m_endpoint.transport == Transport::Ssh) return quote({"mkdir " + quotedSshPath(path)});
        return quote({"MKD " + cp1252ToUtf8(path)});
    }

    // The page goes to a temporary name beside the target and is renamed over it only once the transfer has
    // completed, so a failure mid-way (a full disk, a dropped line) leaves the old page as it was. A server
    // that refuses the rename gets the direct upload instead.
    bool putFile(const std::string& localPath, std::string_view remotePath) override {
        if (remotePath.empty() || remotePath.back() == '/') return false;
        const std::string target(remotePath);
        const std::string temporary = temporaryNameBeside(target);
        if (!upload(localPath, temporary)) {
            // Also after "Abbrechen": the part that arrived is taken away without asking the window again.
            const CURLcode failure = m_lastCode;
            m_cleaningUp = true;
            (void)remove(temporary);
            m_cleaningUp = false;
            m_lastCode = failure;
            return false;
        }
        if (rename(temporary, target)) return true;
        // SFTP's rename never replaces an existing file; removing the old page first keeps the window in
        // which no page is there as short as a command, and never shows a part of one.
        if (m_endpoint.transport == Transport::Ssh && remove(target) && rename(temporary, target))
            return true;
        (void)remove(temporary);
        return upload(localPath, target);
    }

    // A time-out also ends the transfer from the progress callback, but perform() tells it apart.
    bool cancelled() const override { return m_lastCode == CURLE_ABORTED_BY_CALLBACK; }

    // Why the last operation failed: the German words for it, then the library's details in parentheses
    // (or its own text where there are no German words), with the password taken out wherever it might
    // appear.
    std::string lastError() const {
        std::string text = libcurl::easy_strerror(m_lastCode);
        if (m_errorBuffer[0] != '\0' && text != m_errorBuffer)
            text += std::string(" (") + m_errorBuffer + ")";
        const std::string_view german = transferErrorText(m_lastCode);
        if (!german.empty()) {
            text = cp1252ToUtf8(german);
            if (m_errorBuffer[0] != '\0') text += std::string(" (") + m_errorBuffer + ")";
        }
        if (!m_password.empty()) {
            replaceAll(text, m_password, "***");
            if (char* escaped =
                    libcurl::easy_escape(m_curl, m_password.data(), static_cast<int>(m_password.size()))) {
                replaceAll(text, escaped, "***");
                libcurl::free(escaped);
            }
        }
        std::string result = utf8ToCp1252Lossy(text);
        if (!m_passwordCp1252.empty()) replaceAll(result, m_passwordCp1252, "***");
        if (result.size() > kMaxErrorText) result.resize(kMaxErrorText);
        return result;
    }

private:
    std::string rootUrl() const { return m_endpoint.urlBase + "/"; }

    bool upload(const std::string& localPath, const std::string& remotePath) {
        if (!prepare(remoteUrl(remotePath))) return false;
        std::FILE* file = std::fopen(localPath.c_str(), "rb");
        if (!file) return false;
        long size = -1;
        if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
        if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
            (void)std::fclose(file);  // only read from: closing it cannot lose anything
            return false;
        }
        libcurl::easy_setopt(m_curl, CURLOPT_UPLOAD, 1L);
        libcurl::easy_setopt(m_curl, CURLOPT_READDATA, file);
        libcurl::easy_setopt(m_curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
        const bool ok = perform();
        libcurl::easy_setopt(m_curl, CURLOPT_READDATA, nullptr);
        (void)std::fclose(file);
        return ok;
    }

    // A name in the target's folder of this process alone: "map1.html.<pid>-<n>.hochladen". Not a hidden
    // one: some hosts refuse to store names that start with a dot.
    static std::string temporaryNameBeside(const std::string& target) {
        static std::atomic<unsigned> counter{0};
        return target + "." + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".hochladen";
    }

    bool rename(const std::string& from, const std::string& to) {
        if (m_endpoint.transport == Transport::Ssh)
            return quote({"rename " + quotedSshPath(from) + " " + quotedSshPath(to)});
        return quote({"RNFR " + cp1252ToUtf8(from), "RNTO " + cp1252ToUtf8(to)});
    }

    bool remove(const std::string& path) {
        if (m_endpoint.transport == Transport::Ssh) return quote({"rm " + quotedSshPath(path)});
        return quote({"DELE " + cp1252ToUtf8(path)});
    }

    // Sends raw commands after the login, without a transfer. Paths in them are absolute.
    bool quote(std::initializer_list<std::string> lines) {
        for (const std::string& line : lines)
            if (containsControlCharacter(line)) return false;
        if (!prepare(rootUrl())) return false;
        curl_slist* commands = nullptr;
        for (const std::string& line : lines) {
            curl_slist* more = libcurl::slist_append(commands, line.c_str());
            if (!more) {
                libcurl::slist_free_all(commands);
                return false;
            }
            commands = more;
        }
        libcurl::easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
        libcurl::easy_setopt(m_curl, CURLOPT_QUOTE, commands);
        const bool ok = perform();
        libcurl::easy_setopt(m_curl, CURLOPT_QUOTE, nullptr);
        libcurl::slist_free_all(commands);
        return ok;
    }

    // Over SFTP the folders are the account's: "/karten/" is the folder "karten" in the login folder, where
    // such hosts keep the web folder and where a file-transfer program starts, unless its first level is a
    // folder at the server's root ("/var/www/karten/"). Without a chroot, "/" is the whole machine's root,
    // so the plain reading of the path would write beside the system's folders. The result is absolute.
    std::string sshPath(std::string_view path) {
        std::string_view relative = path;
        while (!relative.empty() && relative.front() == '/') relative.remove_prefix(1);
        const std::string_view first = relative.substr(0, relative.find('/'));
        if (first == "~") {
            // "~/karten" is written the way the library and shells write the login folder.
            relative.remove_prefix(first.size());
            while (!relative.empty() && relative.front() == '/') relative.remove_prefix(1);
        } else if (!first.empty() && rootFolderNames().count(std::string(first)) != 0) {
            return "/" + std::string(relative);
        }
        std::string login = loginFolder();
        if (login.empty() || login.back() != '/') login += '/';
        return login + std::string(relative);
    }

    // The folder an SFTP session starts in, as the server names it (Windows-1252); "/" when it names none.
    const std::string& loginFolder() {
        if (m_loginFolder) return *m_loginFolder;
        m_loginFolder = "/";
        std::string answer;
        // The library answers "pwd" with the path of the address, and "/~/" is the login folder.
        if (prepare(m_endpoint.urlBase + "/~/")) {
            curl_slist* commands = libcurl::slist_append(nullptr, "pwd");
            libcurl::easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
            libcurl::easy_setopt(m_curl, CURLOPT_QUOTE, commands);
            libcurl::easy_setopt(m_curl, CURLOPT_HEADERFUNCTION, &collectListing);
            libcurl::easy_setopt(m_curl, CURLOPT_HEADERDATA, &answer);
            const bool ok = commands && perform();
            libcurl::easy_setopt(m_curl, CURLOPT_QUOTE, nullptr);
            libcurl::slist_free_all(commands);
            // 257 "/home/konto" is current directory.
            const size_t open = answer.find('"');
            const size_t close = answer.rfind('"');
            if (ok && open != std::string::npos && close > open + 1)
                m_loginFolder = utf8ToCp1252Lossy(answer.substr(open + 1, close - open - 1));
        }
        return *m_loginFolder;
    }

    std::string quotedSshPath(std::string_view path) {
        std::string quoted = cp1252ToUtf8(sshPath(path));
        replaceAll(quoted, "\\", "\\\\");
        replaceAll(quoted, "\"", "\\\"");
        return "\"" + quoted + "\"";
    }

    // The names at the server's root, listed once per connection (Windows-1252).
    const std::set<std::string>& rootFolderNames() {
        if (m_rootNames) return *m_rootNames;
        m_rootNames.emplace();
        std::string listing;
        if (prepare(m_endpoint.urlBase + "/")) {
            libcurl::easy_setopt(m_curl, CURLOPT_DIRLISTONLY, 1L);
            libcurl::easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &collectListing);
            libcurl::easy_setopt(m_curl, CURLOPT_WRITEDATA, &listing);
            if (perform()) {
                size_t from = 0;
                while (from < listing.size()) {
                    size_t end = listing.find('\n', from);
                    if (end == std::string::npos) end = listing.size();
                    std::string name = listing.substr(from, end - from);
                    if (!name.empty() && name.back() == '\r') name.pop_back();
                    if (!name.empty() && name != "." && name != "..")
                        m_rootNames->insert(utf8ToCp1252Lossy(name));
                    from = end + 1;
                }
            }
        }
        return *m_rootNames;
    }

    static std::string folderPath(std::string_view folder) {
        std::string path(folder);
        if (path.empty() || path.back() != '/') path += '/';
        return path;
    }

    // An absolute remote path as a URL. For FTP a leading "%2F" makes the library start from "/" instead of
    // the login folder; SFTP paths are mapped by sshPath. Names are escaped one segment at a time.
    std::string remoteUrl(std::string_view path) {
        if (containsControlCharacter(path)) return std::string();
        std::string mapped = m_endpoint.transport == Transport::Ssh ? sshPath(path) : std::string(path);
        std::string_view rest = mapped;
        if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
        std::string url = m_endpoint.urlBase + (m_endpoint.transport == Transport::Ssh ? "/" : "/%2F");
        const std::string utf8 = cp1252ToUtf8(rest);
        size_t from = 0;
        while (from <= utf8.size()) {
            size_t slash = utf8.find('/', from);
            if (slash == std::string::npos) slash = utf8.size();
            if (slash > from) {
                char* escaped =
                    libcurl::easy_escape(m_curl, utf8.data() + from, static_cast<int>(slash - from));
                if (!escaped) return std::string();
                url += escaped;
                libcurl::free(escaped);
            }
            if (slash < utf8.size()) url += '/';
            from = slash + 1;
        }
        return url;
    }

    bool prepare(const std::string& url) {
        if (url.empty()) return false;
        libcurl::easy_reset(m_curl);
        m_errorBuffer[0] = '\0';
        m_lastCode = CURLE_OK;
        libcurl::easy_setopt(m_curl, CURLOPT_URL, url.c_str());
        libcurl::easy_setopt(m_curl, CURLOPT_PROTOCOLS_STR, "ftp,ftps,sftp");
        libcurl::easy_setopt(m_curl, CURLOPT_ERRORBUFFER, m_errorBuffer);
        libcurl::easy_setopt(m_curl, CURLOPT_VERBOSE, 0L);
        libcurl::easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
        libcurl::easy_setopt(m_curl, CURLOPT_USERAGENT, std::string(kFtpAgentName).c_str());
        if (!m_user.empty()) {
            libcurl::easy_setopt(m_curl, CURLOPT_USERNAME, m_user.c_str());
            libcurl::easy_setopt(m_curl, CURLOPT_PASSWORD, m_password.c_str());
        }
        // A dead or stalled server ends in a failure instead of holding the window forever.
        const long seconds = m_options.timeoutSeconds;
        libcurl::easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT, seconds);
        libcurl::easy_setopt(m_curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, seconds);
        // A transfer that stops moving ends after the time-out of silence, measured from the last byte that
        // moved (the library's own low-speed check averages over several seconds and ends much later).
        m_watchdog = Watchdog();
        m_watchdog.limit = std::chrono::seconds(seconds);
        m_watchdog.report = m_cleaningUp ? nullptr : &m_progress;
        libcurl::easy_setopt(m_curl, CURLOPT_NOPROGRESS, 0L);
        libcurl::easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, &Watchdog::onProgress);
        libcurl::easy_setopt(m_curl, CURLOPT_XFERINFODATA, &m_watchdog);
        // Passive mode (EPSV, then PASV), binary transfers, no folders created on the way.
        libcurl::easy_setopt(m_curl, CURLOPT_FTPPORT, nullptr);
        libcurl::easy_setopt(m_curl, CURLOPT_FTP_USE_EPSV, 1L);
        libcurl::easy_setopt(m_curl, CURLOPT_TRANSFERTEXT, 0L);
        libcurl::easy_setopt(m_curl, CURLOPT_FTP_CREATE_MISSING_DIRS,
                             static_cast<long>(CURLFTP_CREATE_DIR_NONE));
        libcurl::easy_setopt(m_curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_MULTICWD));
        if (m_direct) {
            libcurl::easy_setopt(m_curl, CURLOPT_PROXY, "");
            libcurl::easy_setopt(m_curl, CURLOPT_NOPROXY, "*");
        }
        // Through an HTTP proxy the FTP commands still need their own channel.
        libcurl::easy_setopt(m_curl, CURLOPT_HTTPPROXYTUNNEL, 1L);
        switch (m_endpoint.transport) {
            case Transport::Ftp:
                libcurl::easy_setopt(m_curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_NONE));
                break;
            case Transport::ExplicitTls:
                libcurl::easy_setopt(m_curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
                [[fallthrough]];
            case Transport::ImplicitTls:
                libcurl::easy_setopt(m_curl, CURLOPT_SSL_VERIFYPEER, 1L);
                libcurl::easy_setopt(m_curl, CURLOPT_SSL_VERIFYHOST, 2L);
                if (!m_options.caFile.empty())
                    libcurl::easy_setopt(m_curl, CURLOPT_CAINFO, m_options.caFile.c_str());
                break;
            case Transport::Ssh:
                libcurl::easy_setopt(m_curl, CURLOPT_SSH_KNOWNHOSTS, m_options.knownHostsFile.c_str());
                if (m_options.sshKeyFile.empty()) {
                    libcurl::easy_setopt(m_curl, CURLOPT_SSH_AUTH_TYPES,
                                         static_cast<long>(CURLSSH_AUTH_PASSWORD | CURLSSH_AUTH_KEYBOARD));
                } else {
                    libcurl::easy_setopt(m_curl, CURLOPT_SSH_AUTH_TYPES,
                                         static_cast<long>(CURLSSH_AUTH_PUBLICKEY));
                    libcurl::easy_setopt(m_curl, CURLOPT_SSH_PRIVATE_KEYFILE, m_options.sshKeyFile.c_str());
                }
                break;
        }
        return true;
    }

    bool perform() {
        m_watchdog.start();
        m_lastCode = libcurl::easy_perform(m_curl);
        if (m_lastCode == CURLE_ABORTED_BY_CALLBACK && m_watchdog.fired) {
            m_lastCode = CURLE_OPERATION_TIMEDOUT;
            m_errorBuffer[0] = '\0';  // the library's "aborted by callback" would only mislead
        }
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
    std::optional<std::set<std::string>> m_rootNames;  // SFTP only, listed on first need
    std::optional<std::string> m_loginFolder;          // SFTP only, asked for on first need
    bool m_cleaningUp = false;  // removing a partial upload: the progress report is not asked
    Watchdog m_watchdog;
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
    if (!endpoint) return {nullptr, std::string("Ungültiger Servername \""_cp1252) + login.server + "\"."};
    // Never on the wire: a line break would end the USER or PASS command and start another one.
    if (containsControlCharacter(login.user) || containsControlCharacter(login.password))
        return {nullptr, "Benutzername oder Kennwort enthalten ein Steuerzeichen."};
    if (const CurlLoad& loaded = loadCurl(); !loaded.library) return {nullptr, loaded.error};
    CURL* curl = libcurl::easy_init();
    if (!curl) return {nullptr, libcurl::easy_strerror(CURLE_FAILED_INIT)};
    auto connection = std::make_unique<CurlFtpConnection>(curl, *endpoint, login, m_options, m_progress);
    if (!connection->login()) return {nullptr, connection->lastError(), connection->cancelled()};
    return {std::move(connection), std::string()};
}

}  // namespace pinforge
