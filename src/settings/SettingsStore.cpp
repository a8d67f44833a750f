#include "settings/SettingsStore.h"

#include <locale.h>
#include <algorithm>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "platform/AsciiFold.h"
#include "platform/Cp1252Literal.h"
#include "platform/Parallel.h"
#include "platform/Paths.h"
#include "platform/SystemErrorText.h"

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

SettingsStore::~SettingsStore() = default;

namespace {

std::string quoted(const std::string& path) {
    return "'" + pathToText(path) + "'";
}

// Why a file could not be read completely, for the message: "(...)".
std::string damageText(const LoadResult& result) {
    if (result.status == LoadStatus::WrongHeader)
        return std::string("falscher Schlüssel oder beschädigter Dateikopf"_cp1252);
    if (result.entriesRead == 0) return std::string("kein Eintrag ist lesbar"_cp1252);
    if (result.entriesRead == 1) return std::string("nur der erste Eintrag ist lesbar"_cp1252);
    return "nur die ersten " + std::to_string(result.entriesRead) +
           std::string(" Einträge sind lesbar"_cp1252);
}

}  // namespace

StoreOpening SettingsStore::open(const SettingsLocation& location, StoreAccess access,
                                 const SettingsLock::Waiting& waiting) {
    if (location.settingsFolder.empty()) return {std::make_unique<SettingsStore>(), OpenOutcome::Read, {}};
    std::optional<SettingsLock> lock;
    if (access == StoreAccess::Write) {
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(location.settingsFolder), ignored);
        LockAttempt locked = SettingsLock::acquire(location.settingsFolder, waiting);
        if (!locked.lock) return {nullptr, OpenOutcome::Busy, std::move(locked.error)};
        lock = std::move(locked.lock);
    }
    auto store = std::make_unique<SettingsStore>(
        SettingsFile(location.settingsFolder + "main.dat", location.cipherKey));
    store->m_lock = std::move(lock);
    if (access == StoreAccess::Read)
        store->m_saveRefusal = std::string("Die Einstellungen sind nur zum Lesen geöffnet."_cp1252);

    const LoadResult& read = store->load();
    const std::string path = quoted(store->file().path());
    if (read.status == LoadStatus::NoFile && !location.sampleFile.empty()) {
        // First run: the sample stands in, read with the key it is written with; as it is not the user's
        // file yet, the first save writes it (under the user's key, for the user alone).
        SettingsFile sample(location.sampleFile);
        sample.neverCopyDamage();
        (void)store->loadFrom(sample);
        store->m_lastLoad = read;
        store->m_modified = true;
        return {std::move(store), OpenOutcome::Read, {}};
    }
    if (read.status == LoadStatus::Unreadable) {
        std::string message =
            "Die Einstellungsdatei " + path + " konnte nicht gelesen werden (" +
            systemErrorText(read.systemError) +
            std::string("). Sie bleibt unverändert; in diesem Lauf wird nichts gespeichert."_cp1252);
        store->m_saveRefusal = "Die Einstellungsdatei " + path +
                               std::string(
                                   " wird nicht gespeichert: Sie konnte beim Start nicht gelesen werden und "
                                   "bleibt unverändert."_cp1252);
        return {std::move(store), OpenOutcome::Unreadable, std::move(message)};
    }
    if (read.damaged()) {
        std::string message = "Die Einstellungsdatei " + path +
                              std::string(" konnte nicht vollständig gelesen werden ("_cp1252) +
                              damageText(read) + "). ";
        if (!read.damagedCopy.empty()) {
            message += "Eine Kopie liegt unter " + quoted(read.damagedCopy) + ".";
        } else {
            message +=
                "Eine Kopie konnte nicht angelegt werden (" + read.copyError +
                std::string(
                    "); die Datei bleibt unverändert, und in diesem Lauf wird nichts gespeichert."_cp1252);
            if (store->m_saveRefusal.empty())
                store->m_saveRefusal =
                    "Die Einstellungsdatei " + path +
                    std::string(
                        " wird nicht gespeichert: Von ihr gibt es keine Kopie, und sie konnte "
                        "nicht vollständig gelesen werden."_cp1252);
        }
        return {std::move(store), OpenOutcome::Damaged, std::move(message)};
    }
    return {std::move(store), OpenOutcome::Read, {}};
}

SettingsEntry* SettingsStore::lookup(std::string_view section, std::string_view key) const {
    const std::uint32_t hash = StoreIndex::hash32(section, key);
    // Lookups in an order of their own (not a walk) skip these tries, each a cache miss then, until the
    // index finds the entry beside the cursor again.
    if (!m_index.mayHoldDuplicates() && m_nearMisses < 2) {
        for (std::size_t at : {m_cursor + 1, m_cursor}) {
            if (at >= m_order.size()) continue;
            SettingsEntry& near = m_pool[m_order[at]];
            if (near.m_hash == hash && equalsIgnoreAsciiCase(near.key(), key) &&
                equalsIgnoreAsciiCase(near.section(), section)) {
                m_cursor = at;
                m_nearMisses = 0;
                return &near;
            }
        }
    }
    const std::uint32_t id = m_index.find(section, key, hash);
    if (id == StoreIndex::kNone) {
        ++m_nearMisses;
        return nullptr;
    }
    SettingsEntry& found = m_pool[id];
    const bool beside = found.m_position == m_cursor || found.m_position == m_cursor + 1;
    m_nearMisses = beside ? 0 : m_nearMisses + 1;
    m_cursor = found.m_position;
    return &found;
}

const SettingsEntry* SettingsStore::find(std::string_view section, std::string_view key) const {
    return lookup(section, key);
}

std::uint32_t SettingsStore::sectionNumber(std::string_view text) {
    if (const auto known = m_sectionByText.find(text); known != m_sectionByText.end()) return known->second;
    const auto number = static_cast<std::uint32_t>(m_sections.size());
    m_sections.push_back(m_texts.copy(text));
    m_sectionByText.emplace(m_sections.back(), number);
    return number;
}

SettingsEntry& SettingsStore::place(std::uint32_t section, std::string_view key, std::string_view value) {
    // The arena never moves, so texts that lie in it already stay where they are while it grows.
    const std::uint32_t text = m_texts.extend(SettingsEntry::textBytes(key.size(), value.size()));
    const std::uint32_t id = m_pool.take();
    SettingsEntry& entry = *new (&m_pool[id]) SettingsEntry;
    entry.placeTexts(m_texts.base() + text, text, key, value);
    entry.m_position = static_cast<std::uint32_t>(m_order.size());
    m_pool.setSection(id, section);
    m_order.push_back(id);
    return entry;
}

void SettingsStore::append(std::string_view section, std::string_view key, std::string_view value) {
    place(sectionNumber(section), key, value);
    (void)m_index.insert(m_order.back());
    m_cursor = m_order.size() - 1;
    m_modified = true;
}

void SettingsStore::renumberFrom(std::size_t index) {
    for (std::size_t i = index; i < m_order.size(); ++i)
        m_pool[m_order[i]].m_position = static_cast<std::uint32_t>(i);
}

const SettingsEntry& SettingsStore::add(std::string_view section, std::string_view key,
                                        std::string_view value) {
    if (const SettingsEntry* existing = find(section, key)) return *existing;
    append(section, key, value);
    return entryAt(m_order.size() - 1);
}

std::string_view SettingsStore::get(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) {
    return add(section, key, defaultValue).value();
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

double storedNumber(std::string_view text, int decimals) {
    if (decimals >= 0)
        if (const std::optional<double> whole = plainInteger(text)) return *whole;
    const double stored = parseLeadingNumber(text);
    return parseLeadingNumber(formatFixed(stored, decimals));
}

double SettingsStore::getNumber(std::string_view section, std::string_view key, int decimals,
                                double defaultValue) {
    const SettingsEntry* found = find(section, key);
    return storedNumber(found ? found->value() : get(section, key, formatFixed(defaultValue, decimals)),
                        decimals);
}

void SettingsStore::set(std::string_view section, std::string_view key, std::string_view value) {
    if (SettingsEntry* existing = lookup(section, key)) {
        if (existing->value() != value) {
            // Written anew after the texts held: views of the old value stay readable until the store is
            // emptied, and `value` may be one of them.
            const std::string_view storedKey = existing->key();
            const std::uint32_t text =
                m_texts.extend(SettingsEntry::textBytes(storedKey.size(), value.size()));
            existing->placeTexts(m_texts.base() + text, text, storedKey, value);
            m_modified = true;
        }
    } else {
        append(section, key, value);
    }
}

void SettingsStore::setNumber(std::string_view section, std::string_view key, int decimals, double value) {
    set(section, key, formatFixed(value, decimals));
}

void SettingsStore::removeAt(std::size_t index) {
    const std::uint32_t id = m_order[index];
    const SettingsEntry& removed = m_pool[id];
    if (m_index.remove(id) && m_index.mayHoldDuplicates()) {
        // The removed entry was the first of its name; a later one of the same name becomes the first.
        for (std::size_t i = index + 1; i < m_order.size(); ++i) {
            const SettingsEntry& candidate = m_pool[m_order[i]];
            if (equalsIgnoreAsciiCase(candidate.key(), removed.key()) &&
                equalsIgnoreAsciiCase(candidate.section(), removed.section())) {
                (void)m_index.insert(m_order[i]);
                break;
            }
        }
    }
    m_pool.release(id);
    m_order.erase(m_order.begin() + static_cast<std::ptrdiff_t>(index));
    renumberFrom(index);
    m_modified = true;
}

std::size_t SettingsStore::removeIf(const std::function<bool(const SettingsEntry&)>& selects) {
    const auto kept = std::stable_partition(m_order.begin(), m_order.end(),
                                            [&](std::uint32_t id) { return !selects(m_pool[id]); });
    const std::size_t removed = static_cast<std::size_t>(m_order.end() - kept);
    if (removed == 0) return 0;
    for (auto it = kept; it != m_order.end(); ++it) m_pool.release(*it);
    m_order.erase(kept, m_order.end());
    renumberFrom(0);
    rebuildIndex();
    m_modified = true;
    return removed;
}

void SettingsStore::replaceAll(const std::vector<EntryTexts>& entries) {
    clear();
    m_pool.reserve(entries.size());
    m_order.reserve(entries.size());
    for (const EntryTexts& entry : entries) place(sectionNumber(entry.section), entry.key, entry.value);
    rebuildIndex();
}

void SettingsStore::clear() {
    m_order.clear();
    m_index.clear();
    m_pool.clear();
    m_sectionByText.clear();
    m_sections.clear();
    m_texts.clear();
    m_cursor = 0;
    m_modified = true;
}

void SettingsStore::rebuildIndex() {
    m_cursor = 0;
    m_index.clear();
    m_index.insertAll(m_order);
}

// A load in two passes. The first is SettingsFile::parse on this thread: it walks the plain stream's
// framing, checking every length, and notes for each chunk of the pool where its entries begin in the
// stream and in the arena, and at which entries the section changes; it copies nothing but the section
// names. The second fills the chunks on all threads: each thread copies its entries' texts to their
// places in the arena, writes their records and gives back the pages of the stream behind it. So the
// fresh pages of the arena and the pool are faulted on all threads at once, and the store never holds
// much more than the file's size.
class SettingsStore::Loader {
public:
    // `plain` holds the stream that parse() reads.
    Loader(SettingsStore& store, const PlainStream& plain)
        : m_store(store), m_plain(plain), m_stream(reinterpret_cast<const char*>(plain.data())) {}

    void reserve(std::size_t count) { m_chunks.reserve(count / EntryPool::kPerChunk + 1); }
    void operator()(std::string_view section, std::string_view key, std::string_view value) {
        // Consecutive entries of one section (the rule in a saved file) cost one comparison.
        if (m_section == EntryChunk::kNoSection || m_store.m_sections[m_section] != section) {
            m_section = m_store.sectionNumber(section);
            m_changes.push_back({m_entries, m_section});
        }
        if (m_entries % EntryPool::kPerChunk == 0) {
            // The section's text starts after the entry's magic, version and length.
            const char* start = section.data() - 12;
            m_chunks.push_back({static_cast<std::size_t>(start - m_stream), m_textBytes});
        }
        m_textBytes += SettingsEntry::textBytes(key.size(), value.size());
        ++m_entries;
    }

    // The second pass, over the entries the first one read.
    void fill() {
        if (m_entries == 0) return;
        SettingsStore& store = m_store;
        const std::uint32_t texts = store.m_texts.extend(m_textBytes);  // after the section names
        store.m_pool.takeFirst(m_entries);
        constexpr std::size_t kChunksPerThread = 4;
        forEachStretch(m_chunks.size(), stretchCount(m_chunks.size(), kChunksPerThread),
                       [&](std::size_t, std::size_t first, std::size_t last) {
                           for (std::size_t chunk = first; chunk < last; ++chunk) fillChunk(chunk, texts);
                       });
        // The order is the pool's own: written after the stream's pages are given back, on all threads.
        store.m_order.resize(m_entries);
        std::uint32_t* const order = store.m_order.data();
        forEachStretch(m_entries, stretchCount(m_entries, std::size_t{1} << 18),
                       [order](std::size_t, std::size_t first, std::size_t last) {
                           for (std::size_t i = first; i < last; ++i) order[i] = EntryPool::nthId(i);
                       });
    }

private:
    struct ChunkStart {
        std::size_t stream;  // offset of its first entry in the plain stream
        std::size_t text;    // offset of that entry's texts among all entries' texts
    };
    struct SectionChange {
        std::size_t entry;
        std::uint32_t section;
    };

    void fillChunk(std::size_t chunk, std::uint32_t texts) const {
        SettingsStore& store = m_store;
        const std::size_t first = chunk * EntryPool::kPerChunk;
        const std::size_t end = std::min(m_entries, first + EntryPool::kPerChunk);
        // The last change at or before the chunk's first entry, then those inside it.
        auto change =
            std::upper_bound(m_changes.begin(), m_changes.end(), first,
                             [](std::size_t entry, const SectionChange& c) { return entry < c.entry; }) -
            1;
        std::size_t at = m_chunks[chunk].stream;
        auto text = static_cast<std::uint32_t>(texts + m_chunks[chunk].text);
        char* const base = store.m_texts.base();
        for (std::size_t i = first; i < end; ++i) {
            if (change + 1 != m_changes.end() && change[1].entry == i) ++change;
            const SettingsFile::CheckedEntry read = SettingsFile::checkedEntryAt(m_plain.data() + at);
            const std::uint32_t id = EntryPool::nthId(i);
            SettingsEntry& entry = *new (&store.m_pool[id]) SettingsEntry;
            entry.placeTexts(base + text, text, read.key, read.value);
            entry.m_position = static_cast<std::uint32_t>(i);
            store.m_pool.setSection(id, change->section);
            text += static_cast<std::uint32_t>(SettingsEntry::textBytes(read.key.size(), read.value.size()));
            at += read.size;
        }
        m_plain.pages.release(m_chunks[chunk].stream, at);
    }

    SettingsStore& m_store;
    const PlainStream& m_plain;
    const char* m_stream;
    std::vector<ChunkStart> m_chunks;
    std::vector<SectionChange> m_changes;
    std::uint32_t m_section = EntryChunk::kNoSection;
    std::size_t m_entries = 0;
    std::size_t m_textBytes = 0;
};

LoadResult SettingsStore::load() {
    return loadFrom(m_file);
}

void SettingsStore::unload() {
    clear();
    m_saveRefusal = std::string(
        "Die Einstellungen wurden in diesem Lauf schon gespeichert und danach freigegeben."_cp1252);
}

LoadResult SettingsStore::loadFrom(SettingsFile& file) {
    clear();
    {
        PlainStream plain;  // given back before the index takes its memory
        m_lastLoad = file.read(plain, [this](const PlainStream& stream) {
            Loader loader(*this, stream);
            LoadResult parsed = SettingsFile::parse(stream.data(), stream.size, loader);
            loader.fill();
            return parsed;
        });
    }
    rebuildIndex();
    // What a damaged file held beyond the entries read is not in the store: the next save must write.
    m_modified = m_lastLoad.damaged();
    return m_lastLoad;
}

SaveResult SettingsStore::save(bool force) {
    if (!m_file.isSet())
        return {false, std::string("Es gibt keinen Ordner für die Einstellungsdatei."_cp1252)};
    if (!m_saveRefusal.empty()) return {false, m_saveRefusal};
    if (!force && !m_modified && m_file.unchangedOnDisk()) return {true, {}};
    std::vector<const SettingsEntry*> entries;
    entries.reserve(m_order.size());
    for (const std::uint32_t id : m_order) entries.push_back(&m_pool[id]);
    SaveResult result = m_file.write(entries);
    if (result.ok) m_modified = false;
    return result;
}

}  // namespace pinforge
