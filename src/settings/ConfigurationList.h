#pragma once
// The named configurations: the list in section "MAIN" ("NUM_CONFIGS", "CONFIG_NAME_<i>",
// "DEFAULT_CONFIG") and the rules of the configuration manager ("Neu", "Kopieren", "Löschen",
// "Umbenennen", closing with the clean-up of sections no longer listed). ConfigurationList models the
// manager's sorted name list; the dialog binds its controls to it. Names are Windows-1252, used verbatim
// in section names.
//
// Names that differ only in the case of A-Z letters share their sections (store lookups fold A-Z), so
// every rule here that decides whether sections still belong to a listed name folds the same way:
// renaming "Berlin" to "berlin" keeps its settings, and deleting one of two such names keeps the other's.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "markers/GermanOrder.h"
#include "platform/Desktop.h"
#include "settings/ConfigurationSession.h"
#include "settings/SettingsStore.h"

namespace pinforge {

inline constexpr std::string_view kListSection = "MAIN";
inline constexpr std::string_view kFirstConfigurationName = "Neue Einstellung";

struct ListedConfigurations {
    std::vector<std::string> names;  // sorted as the list shows them
    std::string defaultName;         // "DEFAULT_CONFIG"
    // Entry 0, or the first entry that begins with the default name (A-Z case-blind); none when empty.
    std::optional<std::size_t> defaultSelection;
};

// "Ensure the list": an empty or missing list becomes the single name "Neue Einstellung", which is also
// made "DEFAULT_CONFIG"; then the names, sorted by `compare`.
ListedConfigurations ensureConfigurationList(SettingsStore& store,
                                             const TextCompare& compare = compareGerman);

// Inserts a name where a sorted list puts it (after equal names); returns its position.
std::size_t insertSorted(std::vector<std::string>& names, std::string name, const TextCompare& compare);

// The first entry that begins with `prefix`, A-Z case-blind, else entry 0; none for an empty list.
std::optional<std::size_t> prefixSelection(const std::vector<std::string>& names, std::string_view prefix);

class ConfigurationList {
public:
    // Requires: session and desktop outlive the list. The session is the main dialog's working copy:
    // every selection loads into it.
    ConfigurationList(ConfigurationSession& session, Desktop& desktop, TextCompare compare = compareGerman);

    // Opening: ensure the list, select the default name's entry and load it.
    void open();

    const std::vector<std::string>& names() const { return m_names; }
    std::optional<std::size_t> selection() const { return m_selection; }
    // The "Titel:" field: shows the selected name; its text is what "Umbenennen" uses.
    const std::string& editText() const { return m_editText; }
    void setEditText(std::string text) { m_editText = std::move(text); }

    // The user picks an entry (out of range: none); the configuration is loaded.
    void select(std::optional<std::size_t> position);
    // "Neu": "Neue Einstellung <n>" with the first n no entry has, with the default settings.
    void addNew();
    // "Kopieren": "Kopie [<n>] von <name>" with every setting and marker of the selected configuration.
    void copySelected();
    // "Löschen", after asking; the sections stay until closing.
    void deleteSelected();
    // "Umbenennen" to the edit text. Refused with a message when another entry has that name.
    void renameSelected();
    // Closing: writes the list, removes the sections of names no longer listed, reloads the current one.
    void close();

private:
    void selectionChange();
    bool isListed(std::string_view name, std::optional<std::size_t> except = std::nullopt) const;
    // The first of format(1), format(2), ... that no entry has.
    std::string firstUnlistedName(const std::function<std::string(int)>& format) const;
    void addAndSelect(std::string name);
    void releaseStaleSections(std::string_view name);
    void saveCurrentAs(const std::string& name);

    ConfigurationSession& m_session;
    SettingsStore& m_store;
    Desktop& m_desktop;
    TextCompare m_compare;
    std::vector<std::string> m_names;
    std::optional<std::size_t> m_selection;
    std::string m_editText;
};

}  // namespace pinforge
