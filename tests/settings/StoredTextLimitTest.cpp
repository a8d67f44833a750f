// The longest text the settings file holds, and the checks that every way into the store runs with it.
// The checks are shown at work with a small limit; the real one is the file's 32-bit signed length.

#include "settings/StoredTextLimit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace pinforge {
namespace {

constexpr std::size_t kLimit = 16;
const std::string kFits(kLimit, 'x');
const std::string kTooLong(kLimit + 1, 'x');

std::string tooLong(std::string_view name) {
    return "Der Wert von " + std::string(name) +
           " ist zu lang: Die Einstellungsdatei fasst h\xF6"
           "chstens 2147483647 Zeichen (2 GiB) je Wert. Es wurde nichts \xFC"
           "bernommen.";
}

TEST(StoredTextLimit, IsTheLargestLengthTheFileCanWrite) {
    EXPECT_EQ(kMaxStoredText, static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()));
}

TEST(StoredTextLimit, EntriesNameTheTextThatIsTooLong) {
    EXPECT_EQ(checkEntryLengths(kFits, kFits, kFits, kLimit), std::nullopt);
    EXPECT_EQ(checkEntryLengths("MAIN_A", "TITLE", kTooLong, kLimit), tooLong("TITLE in MAIN_A"));
    EXPECT_EQ(checkEntryLengths("MAIN_A", kTooLong, "", kLimit),
              tooLong("einem Schl\xFCsselnamen in MAIN_A"));
    EXPECT_EQ(checkEntryLengths(kTooLong, "K", "", kLimit), tooLong("einem Abschnittsnamen"));
}

TEST(StoredTextLimit, ConfigurationsNameTheFirstFieldThatIsTooLong) {
    const struct {
        const char* expected;
        std::function<void(MapConfiguration&, std::vector<MarkerRecord>&)> change;
    } cases[] = {
        {nullptr, [](MapConfiguration&, std::vector<MarkerRecord>&) {}},
        {"TITLE", [](MapConfiguration& c, std::vector<MarkerRecord>&) { c.TITLE = kTooLong; }},
        {"HEADERTEXT", [](MapConfiguration& c, std::vector<MarkerRecord>&) { c.HEADERTEXT = kTooLong; }},
        {"PWD", [](MapConfiguration& c, std::vector<MarkerRecord>&) { c.PWD = kTooLong; }},
        {"IFRAME_TEMPLATE",
         [](MapConfiguration& c, std::vector<MarkerRecord>&) { c.IFRAME_TEMPLATE = kTooLong; }},
        {"ITEM2_CLICK_DESCRIPTION",
         [](MapConfiguration&, std::vector<MarkerRecord>& m) { m[1].CLICK_DESCRIPTION = kTooLong; }},
        {"ITEM1_CATEGORY", [](MapConfiguration&, std::vector<MarkerRecord>& m) { m[0].CATEGORY = kTooLong; }},
        {"ITEM3_KOORD", [](MapConfiguration&, std::vector<MarkerRecord>& m) { m[2].KOORD = kTooLong; }},
    };
    for (const auto& c : cases) {
        MapConfiguration map;
        map.HEADERTEXT = map.LOCALSEARCH_INFOTEXT = map.WWW_URL = kFits;
        std::vector<MarkerRecord> markers(3);
        for (MarkerRecord& marker : markers) marker.LABEL_CONTENT = kFits;
        c.change(map, markers);
        const auto message = checkConfigurationLengths(map, markers, kLimit);
        if (c.expected)
            EXPECT_EQ(message, tooLong(c.expected));
        else
            EXPECT_EQ(message, std::nullopt);
    }
    MarkerRecord marker;
    marker.LABEL_CONTENT = kTooLong;
    EXPECT_EQ(checkMarkerLengths(marker, 42, kLimit), tooLong("ITEM42_LABEL_CONTENT"));
}

}  // namespace
}  // namespace pinforge
