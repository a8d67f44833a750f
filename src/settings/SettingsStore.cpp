#include "settings/SettingsStore.h"

#include <locale.h>
#include <algorithm>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/AsciiFold.h"
#include "platform/Cp1252Literal.h"

namespace pinforge {

std::string formatFixed(double value, int decimals) {
    char buffer[512];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec == std::errc()) return std::string(buffer, result.ptr);
    std::string big(4096, '\0');  // only for absurd numbers of decimals
    const auto again =
        std::to_chars(big.data(), big.data() + big.size(), value, std::chars_format::fixed, decimals);
    big.resize(again.ec == std::errc() ? static_cast<std::size_t>(again.ptr - big.data()) : 0);
    return big;
}

double parseLeadingNumber(std::string_view text) {
    // strtod in the C locale reads exactly what atof reads there: blanks, sign, digits, exponent, hex,
    // inf/nan.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    const std::string terminated(text.substr(0, text.find('\0')));
    return strtod_l(terminated.c_str(), nullptr, cLocale);
}

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(SettingsFile file) : m_file(std::move(file)) {}

SettingsStore::~SettingsStore() {
    if (m_modified && m_file.isSet()) (void)save();
}

std::unique_ptr<SettingsStore> SettingsStore::open(const SettingsLocation& location) {
    if (location.settingsFolder.empty()) return std::make_unique<SettingsStore>();
    namespace fs = std::filesystem;
    std::error_code ignored;
    fs::create_directories(fs::path(location.settingsFolder), ignored);
    auto store = std::make_unique<SettingsStore>(
        SettingsFile(location.settingsFolder + "main.dat", location.cipherKey));
    const fs::path file(store->file().path());
    // The shipped sample is readable by everyone; the user's copy holds passwords once edited: owner only.
    if (!location.sampleFile.empty() && !fs::exists(file, ignored) &&
        fs::copy_file(fs::path(location.sampleFile), file, fs::copy_options::none, ignored))
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, ignored);
    (void)store->load();
    return store;
}

SettingsEntry* SettingsStore::lookup(std::string_view section, std::string_view key) const {
    if (m_index.duplicatedNames() == 0) {
        for (std::size_t at : {m_cursor + 1, m_cursor}) {
            if (at >= m_entries.size()) continue;
            StoredEntry* near = m_entries[at].get();
            if (equalsIgnoreAsciiCase(near->key, key) && equalsIgnoreAsciiCase(near->section, section)) {
                m_cursor = at;
                return near;
            }
        }
    }
    SettingsEntry* found = m_index.find(section, key);
    if (found) m_cursor = static_cast<StoredEntry*>(found)->position;
    return found;
}

const SettingsEntry* SettingsStore::find(std::string_view section, std::string_view key) const {
    return lookup(section, key);
}

SettingsEntry* SettingsStore::find(std::string_view section, std::string_view key) {
    return lookup(section, key);
}

void SettingsStore::append(SettingsEntry entry) {
    m_entries.push_back(std::make_unique<StoredEntry>(std::move(entry), m_entries.size()));
    m_index.insert(m_entries.back().get());
    m_cursor = m_entries.size() - 1;
    m_modified = true;
}

void SettingsStore::renumberFrom(std::size_t index) {
    for (std::size_t i = index; i < m_entries.size(); ++i) m_entries[i]->position = i;
}

SettingsEntry& SettingsStore::add(std::string_view section, std::string_view key, std::string_view value) {
    if (SettingsEntry* existing = find(section, key)) return *existing;
    append(SettingsEntry{std::string(section), std::string(key), std::string(value)});
    return *m_entries.back();
}

const std::string& SettingsStore::get(std::string_view section, std::string_view key,
                                      std::string_view defaultValue) {
    return add(section, key, defaultValue).value;
}

namespace {

// The value of a text that is nothing but an optional minus and up to 15 digits: such a number is exact
// in a double and comes back unchanged from the round trip through fixed-point text, whatever the
// decimals. Nearly every stored number is one (flags, counts, sizes, colours).
std::optional<double> plainInteger(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view digits = text.substr(negative ? 1 : 0);
    if (digits.empty() || digits.size() > 15) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -static_cast<double>(value) : static_cast<double>(value);
}

}  // namespace

double SettingsStore::getNumber(std::string_view section, std::string_view key, int decimals,
                                double defaultValue) {
    const SettingsEntry* found = find(section, key);
    const std::string& text = found ? found->value : get(section, key, formatFixed(defaultValue, decimals));
    if (decimals >= 0)
        if (const std::optional<double> whole = plainInteger(text)) return *whole;
    const double stored = parseLeadingNumber(text);
    return parseLeadingNumber(formatFixed(stored, decimals));
}

void SettingsStore::set(std::string_view section, std::string_view key, std::string_view value,
                        bool saveNow) {
    if (SettingsEntry* existing = find(section, key)) {
        if (existing->value != value) {
            existing->value.assign(value);
            m_modified = true;
        }
    } else {
        append(SettingsEntry{std::string(section), std::string(key), std::string(value)});
    }
    if (saveNow) (void)save();
}

void SettingsStore::setNumber(std::string_view section, std::string_view key, int decimals, double value,
                              bool saveNow) {
    set(section, key, formatFixed(value, decimals), saveNow);
}

void SettingsStore::removeAt(std::size_t index) {
    SettingsEntry* removed = m_entries[index].get();
    const bool needsSuccessor = m_index.remove(removed);
    if (needsSuccessor) {
        // The removed entry was the first of a duplicated name; the next one lies after it.
        for (std::size_t i = index + 1; i < m_entries.size(); ++i) {
            SettingsEntry* candidate = m_entries[i].get();
            if (equalsIgnoreAsciiCase(candidate->key, removed->key) &&
                equalsIgnoreAsciiCase(candidate->section, removed->section)) {
                m_index.setFirst(candidate);
                break;
            }
        }
    }
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
    renumberFrom(index);
    m_modified = true;
}

std::size_t SettingsStore::removeIf(const std::function<bool(const SettingsEntry&)>& selects) {
    const auto kept =
        std::stable_partition(m_entries.begin(), m_entries.end(),
                              [&](const std::unique_ptr<StoredEntry>& e) { return !selects(*e); });
    const std::size_t removed = static_cast<std::size_t>(m_entries.end() - kept);
    if (removed == 0) return 0;
    m_entries.erase(kept, m_entries.end());
    rebuildIndex();
    m_modified = true;
    return removed;
}

void SettingsStore::replaceAll(std::vector<SettingsEntry> entries) {
    m_entries.clear();
    m_entries.reserve(entries.size());
    for (SettingsEntry& entry : entries)
        m_entries.push_back(std::make_unique<StoredEntry>(std::move(entry), m_entries.size()));
    rebuildIndex();
    m_modified = true;
}

void SettingsStore::clear() {
    m_entries.clear();
    m_index.clear();
    m_cursor = 0;
    m_modified = true;
}

void SettingsStore::rebuildIndex() {
    renumberFrom(0);
    m_cursor = 0;
    m_index.clear();
    m_index.insertAll(m_entries.size(), [this](std::size_t i) { return m_entries[i].get(); });
}

LoadResult SettingsStore::load() {
    // Each entry goes straight into its place: no list of millions of entries is built and moved over.
    clear();
    m_lastLoad = m_file.read([this](SettingsEntry&& entry) {
        m_entries.push_back(std::make_unique<StoredEntry>(std::move(entry), m_entries.size()));
    });
    rebuildIndex();
    // What a damaged file held beyond the entries read is not in the store: the next save must write.
    m_modified = m_lastLoad.damaged();
    return m_lastLoad;
}

SaveResult SettingsStore::save(bool force) {
    if (!m_file.isSet())
        return {false, std::string("Es gibt keinen Ordner für die Einstellungsdatei."_cp1252)};
    if (!force && !m_modified && m_file.unchangedOnDisk()) return {true, {}};
    std::vector<const SettingsEntry*> entries;
    entries.reserve(m_entries.size());
    for (const auto& entry : m_entries) entries.push_back(entry.get());
    SaveResult result = m_file.write(entries);
    if (result.ok) m_modified = false;
    return result;
}

}  // namespace pinforge
