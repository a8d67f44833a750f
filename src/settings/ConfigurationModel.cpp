#include "settings/ConfigurationModel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/AsciiFold.h"
#include "platform/FreshMemory.h"
#include "platform/Parallel.h"
#include "platform/Paths.h"

namespace pinforge {
namespace {

template <typename Int>
Int readInt(SettingsStore& store, std::string_view section, std::string_view key, Int defaultValue) {
    return truncateToInt<Int>(store.getNumber(section, key, 0, static_cast<double>(defaultValue)));
}

template <typename Int>
void writeInt(SettingsStore& store, std::string_view section, std::string_view key, Int value) {
    store.setNumber(section, key, 0, static_cast<double>(value));
}

// The 25 fields of a marker in the key order of loading and saving (not the declaration order: ICON and
// SHOWICON stand elsewhere). `visit` gets the key suffix and the field of each record.
template <typename Record, typename Visit>
void forEachMarkerKey(Record& r, const MarkerRecord& d, Visit&& visit) {
    visit("KOORD", r.KOORD, d.KOORD);
    visit("INTERNAL_DESCRIPTION", r.INTERNAL_DESCRIPTION, d.INTERNAL_DESCRIPTION);
    visit("CLICK_DESCRIPTION", r.CLICK_DESCRIPTION, d.CLICK_DESCRIPTION);
    visit("OVER_DESCRIPTION", r.OVER_DESCRIPTION, d.OVER_DESCRIPTION);
    visit("CENTERVALUE", r.CENTERVALUE, d.CENTERVALUE);
    visit("SHOW", r.SHOW, d.SHOW);
    visit("ICON", r.ICON, d.ICON);
    visit("ICON_SHADOW", r.ICON_SHADOW, d.ICON_SHADOW);
    visit("LABEL_CONTENT", r.LABEL_CONTENT, d.LABEL_CONTENT);
    visit("LABEL_ALIGN_X", r.LABEL_ALIGN_X, d.LABEL_ALIGN_X);
    visit("LABEL_ALIGN_Y", r.LABEL_ALIGN_Y, d.LABEL_ALIGN_Y);
    visit("LABEL_OFFSET_X", r.LABEL_OFFSET_X, d.LABEL_OFFSET_X);
    visit("LABEL_OFFSET_Y", r.LABEL_OFFSET_Y, d.LABEL_OFFSET_Y);
    visit("LABEL_SHOWTOP", r.LABEL_SHOWTOP, d.LABEL_SHOWTOP);
    visit("SHOWICON", r.SHOWICON, d.SHOWICON);
    visit("CONNECT_WITH_NEXT", r.CONNECT_WITH_NEXT, d.CONNECT_WITH_NEXT);
    visit("CONNECT_COLOR", r.CONNECT_COLOR, d.CONNECT_COLOR);
    visit("CONNECT_LINEWIDTH", r.CONNECT_LINEWIDTH, d.CONNECT_LINEWIDTH);
    visit("CONNECT_OPACITY", r.CONNECT_OPACITY, d.CONNECT_OPACITY);
    visit("CATEGORY", r.CATEGORY, d.CATEGORY);
    visit("USE_IN_CONTENTTABLE", r.USE_IN_CONTENTTABLE, d.USE_IN_CONTENTTABLE);
    visit("CONTENTTABLE_ZOOM", r.CONTENTTABLE_ZOOM, d.CONTENTTABLE_ZOOM);
    visit("CONTENTTABLE_MAPTYPE", r.CONTENTTABLE_MAPTYPE, d.CONTENTTABLE_MAPTYPE);
    visit("CLICK_INSERT_ROUTE", r.CLICK_INSERT_ROUTE, d.CLICK_INSERT_ROUTE);
    visit("OVER_INSERT_ROUTE", r.OVER_INSERT_ROUTE, d.OVER_INSERT_ROUTE);
}

// "ITEM<number>_", the common start of a marker's keys.
std::string itemPrefix(std::size_t number) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    std::string prefix = "ITEM";
    prefix.append(digits, end);
    prefix += '_';
    return prefix;
}

// The highest marker number up to `count` that has any "ITEM<n>_" key in the section; 0 when none has.
// Every file the program writes holds all keys of all its markers, so this bounds a damaged count without
// losing a stored marker and without making empty ones. The usual case (marker `count` has its keys) costs
// a lookup or a few; only a count above the stored markers walks the store.
std::size_t highestStoredItem(const SettingsStore& store, const std::string& section, std::size_t count) {
    if (count == 0) return 0;
    const std::string prefix = itemPrefix(count);
    bool present = false;
    MarkerRecord probe;
    forEachMarkerKey(probe, probe, [&](std::string_view suffix, const auto&, const auto&) {
        if (!present) present = store.find(section, prefix + std::string(suffix)) != nullptr;
    });
    if (present) return count;

    std::size_t highest = 0;
    for (std::size_t i = 0; i < store.count(); ++i) {
        const SettingsEntry& entry = store.entryAt(i);
        const std::string_view key = entry.key();
        if (key.size() < 6 || !equalsIgnoreAsciiCase(key.substr(0, 4), "ITEM") || key[4] == '0' ||
            !equalsIgnoreAsciiCase(entry.section(), section))
            continue;
        std::size_t number = 0;
        const auto [end, error] = std::from_chars(key.data() + 4, key.data() + key.size(), number);
        if (error == std::errc() && end < key.data() + key.size() && *end == '_' && number <= count)
            highest = std::max(highest, number);
    }
    return highest;
}

// The opacity is the one fractional value; it keeps one decimal.
constexpr int kOpacityDecimals = 1;

// Builds the keys of one marker in one reused buffer: "ITEM<number>_" + suffix.
class ItemKeys {
public:
    void start(std::size_t number) {
        m_key = itemPrefix(number);
        m_prefixLength = m_key.size();
    }
    const std::string& operator()(std::string_view suffix) {
        m_key.resize(m_prefixLength);
        m_key += suffix;
        return m_key;
    }

private:
    std::string m_key;
    std::size_t m_prefixLength = 0;
};

class MarkerReader {
public:
    MarkerReader(SettingsStore& store, std::string_view section) : m_store(store), m_section(section) {}

    void read(std::size_t number, MarkerRecord& record) {
        m_key.start(number);
        forEachMarkerKey(record, m_defaults, *this);
    }

    void operator()(std::string_view suffix, std::string& field, const std::string& fallback) {
        field = m_store.get(m_section, m_key(suffix), fallback);
    }
    void operator()(std::string_view suffix, double& field, double fallback) {
        // "nan" or "inf" in the page script would stop it, and every marker with it.
        const double value = m_store.getNumber(m_section, m_key(suffix), kOpacityDecimals, fallback);
        field = std::isfinite(value) ? value : fallback;
    }
    template <typename Int>
    void operator()(std::string_view suffix, Int& field, Int fallback) {
        field = readInt<Int>(m_store, m_section, m_key(suffix), fallback);
    }

private:
    SettingsStore& m_store;
    std::string_view m_section;
    const MarkerRecord m_defaults = missingKeyMarker();
    ItemKeys m_key;
};

class MarkerWriter {
public:
    MarkerWriter(SettingsStore& store, std::string_view section) : m_store(store), m_section(section) {}

    void write(std::size_t number, const MarkerRecord& record) {
        m_key.start(number);
        forEachMarkerKey(record, record, *this);
    }

    void operator()(std::string_view suffix, const std::string& field, const std::string&) {
        m_store.set(m_section, m_key(suffix), field);
    }
    void operator()(std::string_view suffix, double field, double) {
        m_store.setNumber(m_section, m_key(suffix), kOpacityDecimals, field);
    }
    template <typename Int>
    void operator()(std::string_view suffix, Int field, Int) {
        writeInt(m_store, m_section, m_key(suffix), field);
    }

private:
    SettingsStore& m_store;
    std::string_view m_section;
    ItemKeys m_key;
};

// Reading and writing many markers on several threads. Every file the program writes holds a marker's
// keys one after another and the markers in order, so once the first key of a stretch of markers is
// found, the rest are the entries that follow it. Each entry is checked to carry the expected name; where
// one does not (or the store may hold a name twice, so that a later entry could hide behind an earlier
// one), the markers from there on in the stretch are left to the ordinary one-key-at-a-time way, which
// runs afterwards in marker order, so that any key it adds is added in the same order as before.

// Below this many markers, a stretch costs more to start on a thread of its own than it saves.
constexpr std::size_t kMarkersPerStretch = 1024;

bool named(const SettingsEntry& entry, std::string_view section, std::string_view key) {
    return equalsIgnoreAsciiCase(entry.key(), key) && equalsIgnoreAsciiCase(entry.section(), section);
}

// The fixed-point text that setNumber() would store, without a heap copy.
class NumberText {
public:
    NumberText(double value, int decimals) {
        const auto result =
            std::to_chars(m_digits, m_digits + sizeof m_digits, value, std::chars_format::fixed, decimals);
        if (result.ec == std::errc()) {
            m_text = std::string_view(m_digits, static_cast<std::size_t>(result.ptr - m_digits));
        } else {
            m_long = formatFixed(value, decimals);
            m_text = m_long;
        }
    }
    std::string_view text() const { return m_text; }

private:
    char m_digits[64];
    std::string m_long;  // only for numbers beyond the digits above
    std::string_view m_text;
};

// Walks the entries from a position on, expecting the keys of consecutive markers.
class PositionalWalk {
public:
    PositionalWalk(const SettingsStore& store, std::string_view section, std::size_t position)
        : m_store(store), m_section(section), m_position(position) {}

    // The entry of the marker's next key, or null once the entries stop matching (then for good).
    const SettingsEntry* next(std::string_view suffix) {
        if (m_lost) return nullptr;
        if (m_position < m_store.count()) {
            const SettingsEntry& entry = m_store.entryAt(m_position);
            if (named(entry, m_section, m_key(suffix))) {
                ++m_position;
                return &entry;
            }
        }
        m_lost = true;
        return nullptr;
    }
    void start(std::size_t number) { m_key.start(number); }
    bool lost() const { return m_lost; }

private:
    const SettingsStore& m_store;
    std::string_view m_section;
    std::size_t m_position;
    ItemKeys m_key;
    bool m_lost = false;
};

// Reads a marker from the walk, as MarkerReader would from the same entries.
class PositionalReader {
public:
    explicit PositionalReader(PositionalWalk& walk) : m_walk(walk) {}

    bool read(std::size_t number, MarkerRecord& record) {
        m_walk.start(number);
        forEachMarkerKey(record, m_defaults, *this);
        return !m_walk.lost();
    }
    void operator()(std::string_view suffix, std::string& field, const std::string&) {
        if (const SettingsEntry* entry = m_walk.next(suffix)) field = entry->value();
    }
    void operator()(std::string_view suffix, double& field, double fallback) {
        if (const SettingsEntry* entry = m_walk.next(suffix)) {
            const double value = storedNumber(entry->value(), kOpacityDecimals);
            field = std::isfinite(value) ? value : fallback;
        }
    }
    template <typename Int>
    void operator()(std::string_view suffix, Int& field, Int) {
        if (const SettingsEntry* entry = m_walk.next(suffix))
            field = truncateToInt<Int>(storedNumber(entry->value(), 0));
    }

private:
    PositionalWalk& m_walk;
    const MarkerRecord m_defaults = missingKeyMarker();
};

// Whether writing the marker would change nothing, as MarkerWriter would find on the same entries.
class PositionalComparer {
public:
    explicit PositionalComparer(PositionalWalk& walk) : m_walk(walk) {}

    bool unchanged(std::size_t number, const MarkerRecord& record) {
        m_walk.start(number);
        m_same = true;
        forEachMarkerKey(record, record, *this);
        return m_same && !m_walk.lost();
    }
    void operator()(std::string_view suffix, const std::string& field, const std::string&) {
        compare(suffix, field);
    }
    void operator()(std::string_view suffix, double field, double) {
        compare(suffix, NumberText(field, kOpacityDecimals).text());
    }
    template <typename Int>
    void operator()(std::string_view suffix, Int field, Int) {
        compare(suffix, NumberText(static_cast<double>(field), 0).text());
    }

private:
    void compare(std::string_view suffix, std::string_view text) {
        const SettingsEntry* entry = m_walk.next(suffix);
        if (!entry || entry->value() != text) m_same = false;
    }

    PositionalWalk& m_walk;
    bool m_same = true;
};

// Runs `each(walk, number)` for the markers 1..count on several threads, each stretch walking from its
// first marker's first key; `each` returns false for a marker it could not take. Returns the markers
// left for the ordinary way, in order.
template <typename Each>
std::vector<std::size_t> walkMarkers(SettingsStore& store, const std::string& section, std::size_t count,
                                     Each&& each) {
    std::vector<std::size_t> left;
    if (count == 0) return left;
    if (store.mayHoldDuplicateNames()) {
        for (std::size_t number = 1; number <= count; ++number) left.push_back(number);
        return left;
    }
    const std::size_t stretches = stretchCount(count, kMarkersPerStretch);
    // Where each stretch starts, found here: lookups move the store's cursor, so they stay on this thread.
    const std::string_view firstSuffix = markerKeySuffixes().front();
    std::vector<std::optional<std::size_t>> starts(stretches);
    for (std::size_t s = 0; s < stretches; ++s) {
        const std::size_t first = 1 + count * s / stretches;
        if (const SettingsEntry* entry = store.find(section, itemPrefix(first) + std::string(firstSuffix)))
            starts[s] = store.positionOf(*entry);
    }
    std::vector<std::vector<std::size_t>> leftPerStretch(stretches);
    const SettingsStore& shared = store;
    forEachStretch(count, stretches, [&](std::size_t s, std::size_t begin, std::size_t end) {
        std::size_t number = begin + 1;
        if (starts[s]) {
            PositionalWalk walk(shared, section, *starts[s]);
            for (; number <= end && !walk.lost(); ++number)
                if (!each(walk, number)) leftPerStretch[s].push_back(number);
        }
        for (; number <= end; ++number) leftPerStretch[s].push_back(number);
    });
    for (const std::vector<std::size_t>& more : leftPerStretch)
        left.insert(left.end(), more.begin(), more.end());
    return left;
}

}  // namespace

std::string mainSection(std::string_view name) {
    return std::string(kMainSectionPrefix) += name;
}
std::string ftpSection(std::string_view name) {
    return std::string(kFtpSectionPrefix) += name;
}
std::string markerSection(std::string_view name) {
    return std::string(kMarkerSectionPrefix) += name;
}

std::vector<std::string_view> markerKeySuffixes() {
    std::vector<std::string_view> suffixes;
    MarkerRecord probe;
    forEachMarkerKey(probe, probe,
                     [&](std::string_view suffix, const auto&, const auto&) { suffixes.push_back(suffix); });
    return suffixes;
}

MarkerRecord missingKeyMarker() {
    MarkerRecord record;
    record.SHOW = 0;
    record.ICON_SHADOW = 0;
    return record;
}

void readPageSettings(SettingsStore& store, std::string_view name, MapConfiguration& c) {
    const std::string main = mainSection(name);
    const std::string ftp = ftpSection(name);
    const MapConfiguration d;
    const auto text = [&store](const std::string& section, std::string_view key, std::string& field,
                               const std::string& fallback) { field = store.get(section, key, fallback); };
    const auto number = [&store](const std::string& section, std::string_view key, auto& field,
                                 auto fallback) {
        field = readInt<std::remove_reference_t<decltype(field)>>(store, section, key, fallback);
    };

    text(main, "TITLE", c.TITLE, d.TITLE);
    text(main, "APIKEY", c.APIKEY, d.APIKEY);
    number(main, "WIDTH", c.WIDTH, d.WIDTH);
    number(main, "HEIGHT", c.HEIGHT, d.HEIGHT);
    number(main, "SHOW_MAPTYPE_CTRL", c.SHOW_MAPTYPE_CTRL, d.SHOW_MAPTYPE_CTRL);
    number(main, "SHOW_MAP_CTRL", c.SHOW_MAP_CTRL, d.SHOW_MAP_CTRL);
    number(main, "SHOW_SCALE_CTRL", c.SHOW_SCALE_CTRL, d.SHOW_SCALE_CTRL);
    number(main, "SHOW_OVERVIEWMAP_CTRL", c.SHOW_OVERVIEWMAP_CTRL, d.SHOW_OVERVIEWMAP_CTRL);
    number(ftp, "USE", c.USE, d.USE);
    text(ftp, "SERVER", c.SERVER, d.SERVER);
    text(ftp, "DIR", c.DIR, d.DIR);
    text(ftp, "USER", c.USER, d.USER);
    text(ftp, "PWD", c.PWD, d.PWD);
    text(ftp, "FILENAME", c.FILENAME, d.FILENAME);
    text(ftp, "WWW_URL", c.WWW_URL, d.WWW_URL);
    number(main, "ZOOM", c.ZOOM, d.ZOOM);
    number(main, "SHOW_TRAFFIC_OVERLAY", c.SHOW_TRAFFIC_OVERLAY, d.SHOW_TRAFFIC_OVERLAY);
    number(main, "SHOW_WAYPOINTS", c.SHOW_WAYPOINTS, d.SHOW_WAYPOINTS);
    number(main, "SHOW_ROUTINGPANEL", c.SHOW_ROUTINGPANEL, d.SHOW_ROUTINGPANEL);
    number(main, "USE_BORDER", c.USE_BORDER, d.USE_BORDER);
    number(main, "USE_CLIPBOARD", c.USE_CLIPBOARD, d.USE_CLIPBOARD);
    number(main, "OPEN_WEBSITE", c.OPEN_WEBSITE, d.OPEN_WEBSITE);
    number(main, "USE_LOCALSEARCH", c.USE_LOCALSEARCH, d.USE_LOCALSEARCH);
    number(main, "LOCALSEARCH_SHOW_LATLNG", c.LOCALSEARCH_SHOW_LATLNG, d.LOCALSEARCH_SHOW_LATLNG);
    text(main, "LOCALSEARCH_INFOTEXT", c.LOCALSEARCH_INFOTEXT, d.LOCALSEARCH_INFOTEXT);
    number(main, "LOCALSEARCH_SHOW_LATLNG_ONCLICK", c.LOCALSEARCH_SHOW_LATLNG_ONCLICK,
           d.LOCALSEARCH_SHOW_LATLNG_ONCLICK);
    number(main, "USE_LEGEND", c.USE_LEGEND, d.USE_LEGEND);
    number(main, "LEGEND_SHOW_ICONS", c.LEGEND_SHOW_ICONS, d.LEGEND_SHOW_ICONS);
    number(main, "LEGEND_SHOWBORDER", c.LEGEND_SHOWBORDER, d.LEGEND_SHOWBORDER);
    text(ftp, "IFRAME_TEMPLATE", c.IFRAME_TEMPLATE, d.IFRAME_TEMPLATE);
    number(ftp, "CREATE_IFRAME", c.CREATE_IFRAME, d.CREATE_IFRAME);
    text(main, "HEADERTEXT", c.HEADERTEXT, d.HEADERTEXT);
    number(main, "MAPTYPE", c.MAPTYPE, d.MAPTYPE);
    number(main, "SCALE_CTRL_TYPE", c.SCALE_CTRL_TYPE, d.SCALE_CTRL_TYPE);
    number(main, "USE_DIRECT_INTERNETACCESS", c.USE_DIRECT_INTERNETACCESS, d.USE_DIRECT_INTERNETACCESS);
    number(ftp, "ENCRYPT", c.ENCRYPT, d.ENCRYPT);
}

void loadConfiguration(SettingsStore& store, std::string_view name, CurrentConfiguration& current,
                       ConfigurationControls& controls, const Locations& locations) {
    MapConfiguration& map = current.map;
    const std::string main = mainSection(name);
    const std::string ftp = ftpSection(name);
    const std::string marker = markerSection(name);

    readPageSettings(store, name, map);
    controls.showPageSettings(map);

    if (readInt<std::int32_t>(store, ftp, "FIRSTTIME", 1) != 0) {
        map.IFRAME_TEMPLATE = pathToText(locations.templateFolder() + "iframe_beispiel.html");
        controls.showIframeTemplate(map.IFRAME_TEMPLATE);
    }
    writeInt(store, ftp, "FIRSTTIME", 0);
    map.FIRSTTIME = 0;

    MarkerOptions& options = current.markerOptions;
    const MarkerOptions d;
    options.CLICKTEXT_IS_HTML = readInt(store, marker, "CLICKTEXT_IS_HTML", d.CLICKTEXT_IS_HTML);
    options.OVERTEXT_IS_HTML = readInt(store, marker, "OVERTEXT_IS_HTML", d.OVERTEXT_IS_HTML);
    options.CLOSE_WINDOW_ON_MOUSEOUT =
        readInt(store, marker, "CLOSE_WINDOW_ON_MOUSEOUT", d.CLOSE_WINDOW_ON_MOUSEOUT);
    const std::int32_t storedCount = readInt<std::int32_t>(store, marker, "NUMITEMS", 0);

    map.LANGUAGE_CODE = store.get(main, "LANGUAGE_CODE", MapConfiguration{}.LANGUAGE_CODE);
    controls.showLanguage(map.LANGUAGE_CODE);

    // A damaged count must not create markers that were never stored (or billions of entries for them).
    const std::size_t count =
        storedCount > 0 ? highestStoredItem(store, main, static_cast<std::size_t>(storedCount)) : 0;
    std::vector<MarkerRecord> records;
    records.reserve(count);
    prefaultForWriting(records.data(), count * sizeof(MarkerRecord));
    records.resize(count);
    const std::vector<std::size_t> left =
        walkMarkers(store, main, count, [&records](PositionalWalk& walk, std::size_t number) {
            return PositionalReader(walk).read(number, records[number - 1]);
        });
    MarkerReader reader(store, main);
    for (const std::size_t number : left) {
        records[number - 1] = MarkerRecord();
        reader.read(number, records[number - 1]);
    }
    current.markers.assignMarkers(std::move(records));

    controls.showRadioButtons(map.MAPTYPE, map.SCALE_CTRL_TYPE);
}

bool saveConfiguration(SettingsStore& store, std::string_view name, CurrentConfiguration& current,
                       ConfigurationControls& controls) {
    MapConfiguration& c = current.map;
    const bool taken = controls.takePageSettings(c);

    const std::string main = mainSection(name);
    const std::string ftp = ftpSection(name);
    const std::string marker = markerSection(name);
    const auto text = [&store](const std::string& section, std::string_view key, const std::string& value) {
        store.set(section, key, value);
    };
    const auto number = [&store](const std::string& section, std::string_view key, auto value) {
        writeInt(store, section, key, value);
    };

    number(ftp, "USE", c.USE);
    text(ftp, "SERVER", c.SERVER);
    text(ftp, "DIR", c.DIR);
    text(ftp, "USER", c.USER);
    text(ftp, "PWD", c.PWD);
    text(ftp, "FILENAME", c.FILENAME);
    text(ftp, "WWW_URL", c.WWW_URL);
    text(main, "TITLE", c.TITLE);
    number(main, "WIDTH", c.WIDTH);
    number(main, "HEIGHT", c.HEIGHT);
    number(main, "ZOOM", c.ZOOM);
    number(main, "SHOW_TRAFFIC_OVERLAY", c.SHOW_TRAFFIC_OVERLAY);
    number(main, "SHOW_WAYPOINTS", c.SHOW_WAYPOINTS);
    number(main, "SHOW_ROUTINGPANEL", c.SHOW_ROUTINGPANEL);
    number(main, "USE_BORDER", c.USE_BORDER);
    text(main, "APIKEY", c.APIKEY);
    number(main, "SHOW_MAPTYPE_CTRL", c.SHOW_MAPTYPE_CTRL);
    number(main, "SHOW_MAP_CTRL", c.SHOW_MAP_CTRL);
    number(main, "SHOW_SCALE_CTRL", c.SHOW_SCALE_CTRL);
    number(main, "SHOW_OVERVIEWMAP_CTRL", c.SHOW_OVERVIEWMAP_CTRL);
    number(main, "USE_CLIPBOARD", c.USE_CLIPBOARD);
    number(main, "OPEN_WEBSITE", c.OPEN_WEBSITE);
    number(main, "USE_LOCALSEARCH", c.USE_LOCALSEARCH);
    number(main, "LOCALSEARCH_SHOW_LATLNG", c.LOCALSEARCH_SHOW_LATLNG);
    text(main, "LOCALSEARCH_INFOTEXT", c.LOCALSEARCH_INFOTEXT);
    number(main, "LOCALSEARCH_SHOW_LATLNG_ONCLICK", c.LOCALSEARCH_SHOW_LATLNG_ONCLICK);
    number(main, "USE_LEGEND", c.USE_LEGEND);
    number(main, "LEGEND_SHOW_ICONS", c.LEGEND_SHOW_ICONS);
    number(main, "LEGEND_SHOWBORDER", c.LEGEND_SHOWBORDER);
    number(ftp, "CREATE_IFRAME", c.CREATE_IFRAME);
    text(ftp, "IFRAME_TEMPLATE", c.IFRAME_TEMPLATE);
    text(main, "HEADERTEXT", c.HEADERTEXT);

    // An unchecked radio group keeps the value of the last load.
    if (const auto checked = controls.checkedMapType()) c.MAPTYPE = *checked;
    number(main, "MAPTYPE", c.MAPTYPE);
    if (const auto checked = controls.checkedScaleCtrlType()) c.SCALE_CTRL_TYPE = *checked;
    number(main, "SCALE_CTRL_TYPE", c.SCALE_CTRL_TYPE);

    if (const auto code = controls.selectedLanguageCode()) {
        c.LANGUAGE_CODE = *code;
        text(main, "LANGUAGE_CODE", c.LANGUAGE_CODE);
    }

    const MarkerOptions& options = current.markerOptions;
    number(marker, "CLICKTEXT_IS_HTML", options.CLICKTEXT_IS_HTML);
    number(marker, "OVERTEXT_IS_HTML", options.OVERTEXT_IS_HTML);
    number(marker, "CLOSE_WINDOW_ON_MOUSEOUT", options.CLOSE_WINDOW_ON_MOUSEOUT);
    number(marker, "NUMITEMS", current.markers.count());

    // Keys of markers beyond the new count stay as they are; loading never reads them.
    const std::vector<MarkerRecord>& records = current.markers.records();
    const std::vector<std::size_t> changed =
        walkMarkers(store, main, records.size(), [&records](PositionalWalk& walk, std::size_t number) {
            return PositionalComparer(walk).unchanged(number, records[number - 1]);
        });
    MarkerWriter writer(store, main);
    for (const std::size_t number : changed) writer.write(number, records[number - 1]);

    number(main, "USE_DIRECT_INTERNETACCESS", c.USE_DIRECT_INTERNETACCESS);
    number(ftp, "ENCRYPT", c.ENCRYPT);
    return taken;
}

}  // namespace pinforge
