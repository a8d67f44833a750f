#pragma once
// A geocoding server of the test's own on 127.0.0.1 (a free port), speaking HTTP/1.1 and answering a
// search in Nominatim's JSON format from a table of streets: [{"lat": "...", "lon": "...", ...}] for a
// known street, [] for any other; under /api it answers as Photon does (GeoJSON features, the free text
// q looked up in the table). It records every request it receives. In stalling mode it takes the
// request and never answers, as a hung server does.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <initializer_list>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pinforge::testing {

class LocalGeocoder {
public:
    enum class Mode { Answer, Stall, Fail, Garbage };

    struct Request {
        std::string target;                        // path and query, as sent
        std::map<std::string, std::string> query;  // decoded parameters
        std::string userAgent;
        std::chrono::steady_clock::time_point received;
    };

    // streets: decoded street parameter -> "lat,lon" answered for it.
    explicit LocalGeocoder(std::initializer_list<std::pair<const std::string, std::string>> streets)
        : m_streets(streets) {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 16);
        socklen_t length = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~LocalGeocoder() {
        m_stop = true;
        m_thread.join();
        for (const int fd : m_stalled) ::close(fd);
        ::close(m_listener);
    }
    LocalGeocoder(const LocalGeocoder&) = delete;
    LocalGeocoder& operator=(const LocalGeocoder&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/search"; }
    void setMode(Mode mode) { m_mode = mode; }
    std::vector<Request> requests() const {
        const std::lock_guard lock(m_mutex);
        return m_requests;
    }

    // An address on which nothing listens: connecting to it is refused.
    static std::string refusingUrl() {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(fd);
        return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/search";
    }

private:
    static std::string decoded(const std::string& text) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '%' && i + 2 < text.size()) {
                out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += text[i] == '+' ? ' ' : text[i];
            }
        }
        return out;
    }

    void serve() {
        while (!m_stop) {
            pollfd waiting{m_listener, POLLIN, 0};
            if (::poll(&waiting, 1, 20) <= 0) continue;
            const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) answer(client);
        }
    }

    void answer(int client) {
        std::string head;
        char buffer[4096];
        while (head.find("\r\n\r\n") == std::string::npos) {
            pollfd readable{client, POLLIN, 0};
            if (::poll(&readable, 1, 2000) <= 0) break;
            const ssize_t got = ::read(client, buffer, sizeof buffer);
            if (got <= 0) break;
            head.append(buffer, static_cast<std::size_t>(got));
        }
        Request request;
        request.received = std::chrono::steady_clock::now();
        const std::size_t space = head.find(' ');
        request.target = head.substr(space + 1, head.find(' ', space + 1) - space - 1);
        const std::size_t agent = head.find("User-Agent: ");
        if (agent != std::string::npos)
            request.userAgent = head.substr(agent + 12, head.find("\r\n", agent) - agent - 12);
        const std::size_t mark = request.target.find('?');
        for (std::size_t at = mark; at != std::string::npos && at + 1 < request.target.size();) {
            const std::size_t next = request.target.find('&', at + 1);
            const std::string pair =
                request.target.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
            const std::size_t equals = pair.find('=');
            request.query[decoded(pair.substr(0, equals))] =
                equals == std::string::npos ? "" : decoded(pair.substr(equals + 1));
            at = next;
        }
        {
            const std::lock_guard lock(m_mutex);
            m_requests.push_back(request);
        }
        if (m_mode == Mode::Stall) {
            m_stalled.push_back(client);
            return;
        }
        std::string status = "200 OK";
        std::string body = "[]";
        if (m_mode == Mode::Fail) {
            status = "503 Service Unavailable";
            body = "busy";
        } else if (m_mode == Mode::Garbage) {
            body = "<html>Wartung</html>";
        } else if (request.target.rfind("/api", 0) == 0) {
            // Photon: GeoJSON features, longitude first.
            const auto found = m_streets.find(request.query["q"]);
            body = "{\"type\":\"FeatureCollection\",\"features\":[";
            if (found != m_streets.end()) {
                const std::size_t comma = found->second.find(',');
                body += "{\"type\":\"Feature\",\"geometry\":{\"type\":\"Point\",\"coordinates\":[" +
                        found->second.substr(comma + 1) + "," + found->second.substr(0, comma) + "]}}";
            }
            body += "]}";
        } else if (const auto found = m_streets.find(request.query["street"]); found != m_streets.end()) {
            const std::string& coordinate = found->second;
            const std::size_t comma = coordinate.find(',');
            body =
                "[{\"place_id\":1,\"licence\":\"Data \\u00a9 OpenStreetMap contributors, ODbL "
                "1.0\",\"lat\":\"" +
                coordinate.substr(0, comma) + "\",\"lon\":\"" + coordinate.substr(comma + 1) +
                "\",\"display_name\":\"" + found->first + "\",\"importance\":0.5}]";
        }
        const std::string response = "HTTP/1.1 " + status +
                                     "\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " +
                                     std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        [[maybe_unused]] const ssize_t sent = ::write(client, response.data(), response.size());
        ::close(client);
    }

    std::map<std::string, std::string> m_streets;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<Mode> m_mode{Mode::Answer};
    std::vector<int> m_stalled;  // touched by the server thread only, and after it ended
    mutable std::mutex m_mutex;
    std::vector<Request> m_requests;
    std::thread m_thread;
};

}  // namespace pinforge::testing
