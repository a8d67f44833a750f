#include "settings/ConfigurationList.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <utility>

#include "platform/AsciiFold.h"
#include "platform/Cp1252Literal.h"

namespace pinforge {
namespace {

constexpr std::string_view kDeleteQuestion = "Wollen Sie den Eintrag wirklich löschen?"_cp1252;
constexpr std::string_view kNameTakenMessage =
    "Eine Einstellung mit diesem Namen gibt es bereits. Bitte wählen Sie einen anderen Namen."_cp1252;

std::string configNameKey(std::size_t index) {
    return "CONFIG_NAME_" + std::to_string(index);
}

// The configuration name a section belongs to, or none for sections of no configuration ("MAIN").
std::optional<std::string_view> configurationOfSection(std::string_view section) {
    for (const std::string_view prefix : {kMainSectionPrefix, kFtpSectionPrefix, kMarkerSectionPrefix})
        if (startsWithIgnoreAsciiCase(section, prefix)) return section.substr(prefix.size());
    return std::nullopt;
}

// A set of names that compares them as the store compares section names (A-Z case-blind).
struct FoldedHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        std::uint64_t hash = 14695981039346656037ull;
        for (const char c : text) hash = (hash ^ foldAscii(static_cast<unsigned char>(c))) * 1099511628211ull;
        return static_cast<std::size_t>(hash);
    }
};
struct FoldedEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return equalsIgnoreAsciiCase(a, b); }
};
using FoldedNameSet = std::unordered_set<std::string, FoldedHash, FoldedEqual>;

}  // namespace

ListedConfigurations ensureConfigurationList(SettingsStore& store, const TextCompare& compare) {
    ListedConfigurations listed;
    const auto storedCount = truncateToInt<std::int64_t>(store.getNumber(kListSection, "NUM_CONFIGS", 0, 0));
    listed.defaultName = store.get(kListSection, "DEFAULT_CONFIG", "");
    if (storedCount == 0) {
        store.setNumber(kListSection, "NUM_CONFIGS", 0, 1);
        store.set(kListSection, configNameKey(0), kFirstConfigurationName);
        store.set(kListSection, "DEFAULT_CONFIG", kFirstConfigurationName);
        listed.defaultName = kFirstConfigurationName;
    }
    // A damaged count must not create millions of empty names: there cannot be more names than entries.
    const auto count = truncateToInt<std::int64_t>(store.getNumber(kListSection, "NUM_CONFIGS", 0, 0));
    const std::size_t names = count > 0 ? std::min(static_cast<std::size_t>(count), store.count()) : 0;
    listed.names.reserve(names);
    for (std::size_t i = 0; i < names; ++i)
        listed.names.emplace_back(store.get(kListSection, configNameKey(i), ""));
    // As a sorted list box fills: equal names keep the order they were added in.
    std::stable_sort(listed.names.begin(), listed.names.end(),
                     [&compare](const std::string& a, const std::string& b) { return compare(a, b) < 0; });
    listed.defaultSelection = prefixSelection(listed.names, listed.defaultName);
    return listed;
}

std::size_t insertSorted(std::vector<std::string>& names, std::string name, const TextCompare& compare) {
    const auto at = std::upper_bound(names.begin(), names.end(), name,
                                     [&compare](const auto& a, const auto& b) { return compare(a, b) < 0; });
    const auto position = static_cast<std::size_t>(at - names.begin());
    names.insert(at, std::move(name));
    return position;
}

std::optional<std::size_t> prefixSelection(const std::vector<std::string>& names, std::string_view prefix) {
    if (names.empty()) return std::nullopt;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (startsWithIgnoreAsciiCase(names[i], prefix)) return i;
    return 0;
}

ConfigurationList::ConfigurationList(ConfigurationSession& session, Desktop& desktop, TextCompare compare)
    : m_session(session), m_store(session.store()), m_desktop(desktop), m_compare(std::move(compare)) {}

void ConfigurationList::open() {
    ListedConfigurations listed = ensureConfigurationList(m_store, m_compare);
    m_names = std::move(listed.names);
    m_selection = listed.defaultSelection;
    selectionChange();
}

void ConfigurationList::selectionChange() {
    if (!m_selection) return;
    const std::string name = m_names[*m_selection];
    m_editText = name;
    m_session.setCurrentName(name);
    m_session.loadCurrent();
    // A first load gives the sample IFrame page in memory only and clears FIRSTTIME in the store. The
    // manager loads without saving, so the page goes into the store here, or no later load would find it.
    // After any other load this writes back the value just read.
    m_store.set(ftpSection(name), "IFRAME_TEMPLATE", m_session.current().map.IFRAME_TEMPLATE);
    m_store.set(kListSection, "DEFAULT_CONFIG", name);
}

void ConfigurationList::select(std::optional<std::size_t> position) {
    m_selection = position && *position < m_names.size() ? position : std::nullopt;
    selectionChange();
}

bool ConfigurationList::isListed(std::string_view name, std::optional<std::size_t> except) const {
    for (std::size_t i = 0; i < m_names.size(); ++i)
        if (i != except && equalsIgnoreAsciiCase(m_names[i], name)) return true;
    return false;
}

void ConfigurationList::releaseStaleSections(std::string_view name) {
    // Sections of a name no entry has are left over (deleted in this session, or never cleaned up); a
    // configuration that takes the name starts without them.
    if (isListed(name)) return;
    m_store.removeIf([name](const SettingsEntry& entry) {
        const auto owner = configurationOfSection(entry.section());
        return owner && equalsIgnoreAsciiCase(*owner, name);
    });
}

void ConfigurationList::saveCurrentAs(const std::string& name) {
    releaseStaleSections(name);
    m_session.setCurrentName(name);
    m_session.saveCurrent();
    // Saving never writes FIRSTTIME; without it the first load of the new name would replace the copied
    // IFrame file by the sample one.
    m_store.setNumber(ftpSection(name), "FIRSTTIME", 0, 0);
}

std::string ConfigurationList::firstUnlistedName(const std::function<std::string(int)>& format) const {
    for (int n = 1;; ++n) {
        std::string name = format(n);
        if (!isListed(name)) return name;
    }
}

void ConfigurationList::addAndSelect(std::string name) {
    m_selection = insertSorted(m_names, std::move(name), m_compare);
    selectionChange();
}

void ConfigurationList::addNew() {
    std::string name = firstUnlistedName(
        [](int n) { return std::string(kFirstConfigurationName) + ' ' + std::to_string(n); });
    releaseStaleSections(name);
    addAndSelect(std::move(name));
}

void ConfigurationList::copySelected() {
    if (!m_selection) return;
    const std::string source = m_names[*m_selection];
    m_session.setCurrentName(source);
    m_session.loadCurrent();
    std::string name =
        firstUnlistedName([&source](int n) { return "Kopie [" + std::to_string(n) + "] von " + source; });
    saveCurrentAs(name);
    addAndSelect(std::move(name));
}

void ConfigurationList::deleteSelected() {
    if (!m_selection) return;
    if (!m_desktop.askYesNo(kDeleteQuestion, MessageIcon::Information)) return;
    m_names.erase(m_names.begin() + static_cast<std::ptrdiff_t>(*m_selection));
    m_selection = m_names.empty() ? std::nullopt : std::optional<std::size_t>(0);
    selectionChange();
}

void ConfigurationList::renameSelected() {
    if (!m_selection || m_editText.empty()) return;
    const std::size_t position = *m_selection;
    // Saving under a name another entry has would overwrite that configuration's settings and markers.
    if (isListed(m_editText, position)) {
        m_desktop.showMessage(kNameTakenMessage, MessageIcon::Exclamation);
        return;
    }
    const std::string name = m_editText;
    saveCurrentAs(name);
    // The entry keeps its position; the stored list is sorted again at the next opening.
    m_names[position] = name;
    selectionChange();
}

void ConfigurationList::close() {
    if (m_names.empty()) {
        m_store.setNumber(kListSection, "NUM_CONFIGS", 0, 1);
        m_store.set(kListSection, configNameKey(0), kFirstConfigurationName);
        m_store.set(kListSection, "DEFAULT_CONFIG", kFirstConfigurationName);
        m_session.setCurrentName(std::string(kFirstConfigurationName));
    } else {
        m_store.setNumber(kListSection, "NUM_CONFIGS", 0, static_cast<double>(m_names.size()));
    }
    FoldedNameSet listed;
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        m_store.set(kListSection, configNameKey(i), m_names[i]);
        listed.insert(m_names[i]);
    }
    // A section belongs to a listed name when loading that name would read it, that is A-Z case-blind.
    m_store.removeIf([&listed](const SettingsEntry& entry) {
        const auto owner = configurationOfSection(entry.section());
        return owner && !listed.contains(*owner);
    });
    m_session.loadCurrent();
}

}  // namespace pinforge
