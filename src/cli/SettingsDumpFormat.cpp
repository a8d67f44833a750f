#include "cli/SettingsDumpFormat.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "platform/Cp1252.h"
#include "settings/StoredTextLimit.h"

namespace pinforge::cli {
namespace {

using Json = nlohmann::ordered_json;

// One field of a dump line, as Windows-1252; nullopt when missing, not a string or not representable.
std::optional<std::string> field(const Json& object, const char* name) {
    const auto it = object.find(name);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return utf8ToCp1252(it->get_ref<const std::string&>());
}

}  // namespace

std::string dumpLine(std::string_view section, std::string_view key, std::string_view value) {
    Json object;
    object["section"] = cp1252ToUtf8(section);
    object["key"] = cp1252ToUtf8(key);
    object["value"] = cp1252ToUtf8(value);
    std::string line = object.dump();
    line += '\n';
    return line;
}

DumpReading readDumpLines(std::istream& in) {
    DumpReading reading;
    std::string line;
    for (std::size_t number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        const Json object = Json::parse(line, nullptr, /*allow_exceptions=*/false);
        std::optional<std::string> section, key, value;
        if (object.is_object()) {
            section = field(object, "section");
            key = field(object, "key");
            value = field(object, "value");
        }
        if (!section || !key || !value) {
            reading.failedLine = number;
            reading.reason =
                "erwartet wird {\"section\":..., \"key\":..., \"value\":...} mit Texten, die Windows-1252 "
                "darstellen kann.";
            return reading;
        }
        if (const auto tooLong = checkEntryLengths(*section, *key, *value)) {
            reading.failedLine = number;
            reading.reason = cp1252ToUtf8(*tooLong);
            return reading;
        }
        reading.entries.push_back(EntryTexts{std::move(*section), std::move(*key), std::move(*value)});
    }
    return reading;
}

}  // namespace pinforge::cli
