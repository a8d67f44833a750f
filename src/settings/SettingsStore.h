#pragma once
// The program's one in-memory home for persistent data: an ordered list of (section, key, value) texts,
// loaded from and saved to the enciphered settings file. Section and key compare case-blind over A-Z only;
// the first matching entry wins. Reading a missing key creates it with the caller's default.
//
// Memory: every text lies in one TextArena, the key and value of an entry one after the other, each
// section spelling once; an entry itself is a 16-byte record (SettingsEntry, EntryPool). A load checks the
// deciphered file in one walk, then copies the texts out of it on all threads, giving back the file's
// pages behind them: the store never holds much more than the file's size, and afterwards about half of
// it plus 16 bytes an entry and the index.
//
// Lookups go through a hash index (folded section and key -> first entry), so they cost the same at
// millions of entries as at a hundred. Configurations are read and written in the order their keys were
// created, so a lookup first tries the entry after the last one found: with no name held twice, a match
// there is the only match, and a walk through a configuration touches memory in order instead of at random.
// Lookups in random order soon stop trying there, until the index finds the entry beside the last one again.
//
// What stays valid: an entry returned by find(), add() or entryAt() keeps its address until it is removed
// (removeAt, removeIf) or the store is emptied (clear, replaceAll, load). Its texts stay valid as long as
// the entry; a view returned by get() or value() is good until that value changes (a changed value is
// written anew, and the old bytes are left as they were until the store is emptied).
//
// No hidden saves: nothing reaches the disk unless save() is called, and the destructor writes nothing.
// The program saves where its flow says so (page generation, closing the window, the commands that change
// the store), and each caller hands the save's result on to the user. A store opened for reading never
// saves; one opened for writing holds the settings folder's lock (SettingsLock) from before it reads the
// file until it is destroyed, so programs on one folder take turns. A settings file that exists but could
// not be read is never replaced: such a store refuses every save of its run.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "settings/EntryPool.h"
#include "settings/SettingsEntry.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsLock.h"
#include "settings/StoreIndex.h"
#include "settings/TextArena.h"

namespace pinforge {

// How a run uses the settings file: only reads it, or will write it (and so takes the folder's lock).
enum class StoreAccess { Read, Write };

class SettingsStore;

// What opening the settings file gave.
enum class OpenOutcome {
    Read,        // read completely, or there was none yet (the sample or an empty store stands in)
    Damaged,     // read in part or not at all (wrong key, damage); the bytes are kept in a copy
    Unreadable,  // exists but could not be opened or read: an empty store that never saves
    Busy,        // another program kept the folder's lock: no store
};

struct [[nodiscard]] StoreOpening {
    std::unique_ptr<SettingsStore> store;  // null only when Busy
    OpenOutcome outcome = OpenOutcome::Read;
    std::string message;  // German (Windows-1252), for the user; empty when Read
};

class SettingsStore {
public:
    // A store without a file: never loaded, never saved.
    SettingsStore();
    // A store on a settings file, without the folder's lock (for tests and tools); nothing is read until
    // load(). The program's stores come from open().
    explicit SettingsStore(SettingsFile file);
    // Writes nothing; releases the folder's lock.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Program start. For Write: creates the settings folder and takes its lock (waiting as `waiting` says).
    // Then reads the settings file; where there is none yet, the sample is read (with the built-in key it
    // is written with) and the first save writes it as the user's settings file (under the user's key).
    // A damaged file is kept in a copy at once; an unreadable one makes a store that never saves. The
    // read's outcome is also kept in lastLoad().
    static StoreOpening open(const SettingsLocation& location, StoreAccess access,
                             const SettingsLock::Waiting& waiting = {});

    const SettingsEntry* find(std::string_view section, std::string_view key) const;
    // The existing entry unchanged, or a new entry with the value appended at the end.
    const SettingsEntry& add(std::string_view section, std::string_view key, std::string_view value);
    // The stored value; a missing entry is first added with the default.
    std::string_view get(std::string_view section, std::string_view key, std::string_view defaultValue);
    // The stored value read as a number and rounded to `decimals` places through fixed-point text;
    // text that does not start like a number reads as 0.
    double getNumber(std::string_view section, std::string_view key, int decimals, double defaultValue);
    // Replaces the value of the existing entry or appends a new one. There is no "save at once": a
    // caller that wants the file written calls save() and hands its result to the user.
    void set(std::string_view section, std::string_view key, std::string_view value);
    void setNumber(std::string_view section, std::string_view key, int decimals, double value);

    std::size_t count() const { return m_order.size(); }
    const SettingsEntry& entryAt(std::size_t index) const { return m_pool[m_order[index]]; }
    // Where the entry stands in the store's order (what entryAt takes).
    std::size_t positionOf(const SettingsEntry& entry) const { return entry.m_position; }
    // Whether some name may be held by more than one entry (only after loading entries that repeat one).
    // When not, an entry found with a name is the only one, wherever it was found: callers may then read
    // consecutive entries through entryAt, also on several threads at once, as long as nothing changes
    // the store meanwhile.
    bool mayHoldDuplicateNames() const { return m_index.mayHoldDuplicates(); }
    // Requires: index < count(). Later entries move down by one.
    void removeAt(std::size_t index);
    // Removes every entry the predicate selects, keeping the order of the rest; one pass.
    std::size_t removeIf(const std::function<bool(const SettingsEntry&)>& selects);
    // Replaces all entries by copies of these (duplicates kept, in the given order).
    void replaceAll(const std::vector<EntryTexts>& entries);
    void clear();

    // Reads the settings file into the store (emptying it first).
    LoadResult load();
    // Lets go of every entry and of the file's bytes, and refuses every later save: for a run that has
    // saved and needs nothing more from the store, so that what it does next has that memory.
    void unload();
    // Writes the settings file. Writes nothing (and succeeds) when the content equals what was last read
    // or written and that file is still in place; use force to write anyway. Fails, writing nothing, for
    // a store opened for reading and after a read that left the file unreadable or uncopied.
    SaveResult save(bool force = false);

    const LoadResult& lastLoad() const { return m_lastLoad; }
    const SettingsFile& file() const { return m_file; }
    bool hasFile() const { return m_file.isSet(); }
    // Whether save() may write (see save()).
    bool savesAllowed() const { return m_saveRefusal.empty(); }
    // Whether the content differs from what was last read or written.
    bool isModified() const { return m_modified; }

private:
    class Loader;

    SettingsEntry* lookup(std::string_view section, std::string_view key) const;
    // The number of a section spelling (exact bytes), whose text is copied in on first use.
    std::uint32_t sectionNumber(std::string_view text);
    // Appends an entry, copying its texts (which may lie in the store) into the arena.
    SettingsEntry& place(std::uint32_t section, std::string_view key, std::string_view value);
    void append(std::string_view section, std::string_view key, std::string_view value);
    void rebuildIndex();
    void renumberFrom(std::size_t index);

    LoadResult loadFrom(SettingsFile& file);

    SettingsFile m_file;
    std::optional<SettingsLock> m_lock;  // held from open() to destruction by a store opened for writing
    std::string m_saveRefusal;           // why save() may not write; empty when it may
    TextArena m_texts;                   // the texts of every entry, and the section names
    std::vector<std::string_view> m_sections;  // one text per section spelling, by number
    std::unordered_map<std::string_view, std::uint32_t> m_sectionByText;
    EntryPool m_pool{m_texts, m_sections};
    std::vector<std::uint32_t> m_order;  // entry ids in store order
    StoreIndex m_index{m_pool};
    mutable std::size_t m_cursor = 0;        // position of the entry last found
    mutable std::uint32_t m_nearMisses = 0;  // lookups in a row not found beside the cursor
    LoadResult m_lastLoad;
    bool m_modified = false;
};

// Fixed-point text of a number with `decimals` places, as "%.Nf" in the C locale would give it.
std::string formatFixed(double value, int decimals);
// The number at the start of the text as the C library's atof reads it in the C locale; 0 when none.
double parseLeadingNumber(std::string_view text);
// A stored number as getNumber() reads it: rounded to `decimals` places through fixed-point text.
double storedNumber(std::string_view text, int decimals);

// Converts a stored number to an integer type by truncation toward zero. NaN and infinities read as 0,
// finite values beyond the type's range as its nearest value.
template <typename Int>
Int truncateToInt(double value);

}  // namespace pinforge

#include "settings/SettingsStoreInl.h"
