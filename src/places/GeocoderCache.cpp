#include "places/GeocoderCache.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <fstream>

namespace pinforge {
namespace {

std::optional<double> degrees(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

bool isGeocodedCoordinate(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return false;
    const std::optional<double> latitude = degrees(text.substr(0, comma));
    const std::optional<double> longitude = degrees(text.substr(comma + 1));
    return latitude && longitude && *latitude >= -90 && *latitude <= 90 && *longitude >= -180 &&
           *longitude <= 180;
}

GeocoderCache::GeocoderCache(std::string filePath) : m_filePath(std::move(filePath)) {}

void GeocoderCache::load() {
    m_loaded = true;
    if (m_filePath.empty()) return;
    std::ifstream in(m_filePath, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos || tab == 0) continue;
        std::string coordinate = line.substr(tab + 1);
        if (!coordinate.empty() && !isGeocodedCoordinate(coordinate)) continue;
        m_answers[line.substr(0, tab)] = std::move(coordinate);
    }
}

std::optional<std::string> GeocoderCache::find(const std::string& request) {
    if (!m_loaded) load();
    const auto found = m_answers.find(request);
    if (found == m_answers.end()) return std::nullopt;
    return found->second;
}

void GeocoderCache::remember(const std::string& request, const std::string& coordinate) {
    if (!m_loaded) load();
    // A request address never holds a TAB or a line break (it is percent-encoded); checked anyway, so a
    // line of the file can never be split.
    if (request.empty() || request.find_first_of("\t\r\n") != std::string::npos) return;
    if (!coordinate.empty() && !isGeocodedCoordinate(coordinate)) return;
    m_answers[request] = coordinate;
    if (m_filePath.empty()) return;
    // Readable by the user alone, like the settings file: the questions are the addresses of the
    // user's data. One write per line, so lines of two programs at once never interleave.
    const int fd = ::open(m_filePath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return;
    const std::string line = request + '\t' + coordinate + '\n';
    [[maybe_unused]] const ssize_t written = ::write(fd, line.data(), line.size());
    ::close(fd);
}

}  // namespace pinforge
