#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "platform/AsciiFold.h"
#include "settings/SettingsFile.h"
#include "support/TempFolder.h"

namespace pinforge {
namespace {

TEST(SettingsStore, GetCreatesTheMissingKeyWithTheDefault) {
    SettingsStore store;
    EXPECT_EQ(store.getNumber("MAIN", "NUM_CONFIGS", 0, 0), 0.0);
    ASSERT_EQ(store.count(), 1u);
    EXPECT_EQ(store.entryAt(0), (EntryTexts{"MAIN", "NUM_CONFIGS", "0"}));
    EXPECT_EQ(store.get("main", "num_configs", "ignored"), "0");
    EXPECT_EQ(store.count(), 1u);
}

TEST(SettingsStore, LookupFoldsOnlyAsciiLetters) {
    SettingsStore store;
    store.set("MAIN_\xC4rger", "KEY", "upper umlaut");
    EXPECT_NE(store.find("main_\xC4RGER", "key"), nullptr);
    EXPECT_EQ(store.find("MAIN_\xE4rger", "KEY"), nullptr);  // Ä and ä are different sections
    store.set("MAIN_\xE4rger", "KEY", "lower umlaut");
    EXPECT_EQ(store.count(), 2u);
    // Section and key boundaries are not blurred by folding: ("AB","C") is not ("A","BC").
    store.set("AB", "C", "1");
    EXPECT_EQ(store.find("A", "BC"), nullptr);
}

// Names are hashed and compared in words of up to eight bytes: at every length, every byte must count,
// and only A-Z and a-z may stand for each other (flipping the 0x20 bit of any other byte makes another name).
TEST(SettingsStore, NamesOfEveryLengthMatchByEveryByte) {
    SettingsStore store;
    std::vector<std::string> names;
    for (std::size_t n = 0; n <= 40; ++n) {
        std::string name;
        for (std::size_t i = 0; i < n; ++i) name += "aZ_9qR\xE4x"[(i * 5 + n) % 8];
        store.set("Section", name, std::to_string(n));
        names.push_back(std::move(name));
    }
    for (std::size_t n = 0; n < names.size(); ++n) {
        for (std::size_t i = 0; i < n; ++i) {
            std::string other = names[n];
            other[i] = static_cast<char>(other[i] ^ 0x20);
            const unsigned char lower = static_cast<unsigned char>(names[n][i] | 0x20);
            const SettingsEntry* found = store.find("sECTION", other);
            ASSERT_EQ(found != nullptr, lower >= 'a' && lower <= 'z') << n << " " << i;
            if (found) {
                EXPECT_EQ(found->value(), std::to_string(n));
            }
            other[i] = static_cast<char>(names[n][i] ^ 0x01);
            EXPECT_EQ(store.find("Section", other), nullptr) << n << " " << i;
        }
    }
    EXPECT_EQ(store.count(), names.size());
}

TEST(SettingsStore, AddKeepsAndSetReplacesWithoutDuplicates) {
    SettingsStore store;
    store.add("S", "K", "first");
    EXPECT_EQ(store.add("s", "k", "second").value(), "first");
    store.set("S", "k", "third");
    EXPECT_EQ(store.count(), 1u);
    EXPECT_EQ(store.entryAt(0).value(), "third");
    EXPECT_EQ(store.entryAt(0).key(), "K");  // the stored name keeps its first spelling
}

TEST(SettingsStore, NumbersRoundThroughFixedPointText) {
    struct Case {
        const char* stored;
        int decimals;
        double expected;
    };
    for (const Case c :
         {Case{"2.7", 0, 3.0}, Case{"12.6", 0, 13.0}, Case{"abc", 0, 0.0}, Case{"1,5", 0, 1.0},
          Case{"  7x", 0, 7.0}, Case{"0.25", 1, 0.2}, Case{"0.35", 1, 0.3}, Case{"1", 1, 1.0},
          Case{"-2.5", 0, -2.0}, Case{"0x10", 0, 16.0}, Case{"", 0, 0.0}, Case{"1e3", 0, 1000.0}}) {
        SettingsStore store;
        store.set("S", "K", c.stored);
        EXPECT_DOUBLE_EQ(store.getNumber("S", "K", c.decimals, 99), c.expected) << c.stored;
    }
}

TEST(SettingsStore, SetNumberWritesCLocaleFixedPoint) {
    SettingsStore store;
    store.setNumber("S", "OPACITY", 1, 0.5);
    store.setNumber("S", "WIDTH", 0, 600);
    store.setNumber("S", "FLAG", 0, 1);
    store.setNumber("S", "NEG", 0, -0.4);
    EXPECT_EQ(store.get("S", "OPACITY", ""), "0.5");
    EXPECT_EQ(store.get("S", "WIDTH", ""), "600");
    EXPECT_EQ(store.get("S", "FLAG", ""), "1");
    EXPECT_EQ(store.get("S", "NEG", ""), "-0");
}

TEST(SettingsStore, NonFiniteAndHugeNumbersNeverOverflowAnInteger) {
    for (const char* text : {"inf", "-inf", "nan", "1e400", "-1e400", "infinity"}) {
        SettingsStore store;
        store.set("S", "K", text);
        EXPECT_EQ(truncateToInt<std::int32_t>(store.getNumber("S", "K", 0, 0)), 0) << text;
        EXPECT_EQ(truncateToInt<std::uint8_t>(store.getNumber("S", "K", 0, 0)), 0) << text;
    }
    EXPECT_EQ(truncateToInt<std::int32_t>(1e12), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(truncateToInt<std::int32_t>(-1e12), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(truncateToInt<std::uint32_t>(-5.0), 0u);
    EXPECT_EQ(truncateToInt<std::uint8_t>(257.0), 255);
    EXPECT_EQ(truncateToInt<std::int64_t>(1e19), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(truncateToInt<std::int32_t>(-2.9), -2);
}

TEST(SettingsStore, RemovingTheFirstOfDuplicatesRevealsTheNext) {
    SettingsStore store;
    store.replaceAll({{"S", "K", "one"}, {"X", "Y", "z"}, {"s", "k", "two"}, {"S", "K", "three"}});
    EXPECT_EQ(store.find("S", "K")->value(), "one");
    store.removeAt(0);
    EXPECT_EQ(store.find("S", "K")->value(), "two");
    store.removeAt(1);
    EXPECT_EQ(store.find("S", "K")->value(), "three");
    store.removeAt(1);
    EXPECT_EQ(store.find("S", "K"), nullptr);
    EXPECT_EQ(store.count(), 1u);
}

// The store against a plain vector of entries with first-match scans, through a long random mix of every
// operation. It starts from a loaded file, then gets values and entries of its own; it is saved and loaded
// again on the way. Sections mix in the pool's chunks, and some names and values are too long for an
// entry's own size fields. A held entry must keep its address and texts until it is removed.
TEST(SettingsStore, AgreesWithAPlainListOfEntriesUnderEveryOperation) {
    std::mt19937 random(7);
    const std::string longName(300, 'L');
    const auto name = [&] {
        static const char* const kNames[] = {"a", "A", "b", "B", "ab", "Ab", "\xE4", "\xC4", "c"};
        return random() % 40 == 0 ? longName : std::string(kNames[random() % 9]);
    };
    std::vector<EntryTexts> model;
    const auto first = [&](std::string_view s, std::string_view k) -> std::ptrdiff_t {
        for (std::size_t i = 0; i < model.size(); ++i)
            if (equalsIgnoreAsciiCase(model[i].section, s) && equalsIgnoreAsciiCase(model[i].key, k))
                return static_cast<std::ptrdiff_t>(i);
        return -1;
    };
    for (int i = 0; i < 40; ++i) model.push_back({name(), name(), std::to_string(i)});  // with duplicates

    testing::TempFolder folder;
    SettingsStore store(SettingsFile(folder.file("main.dat")));
    store.replaceAll(model);
    ASSERT_TRUE(store.save().ok);
    ASSERT_EQ(store.load().status, LoadStatus::Loaded);

    const SettingsEntry* held = nullptr;
    std::string heldSection, heldKey;
    for (int step = 0; step < 4000; ++step) {
        const std::string s = name(), k = name(),
                          v = step % 13 == 0 ? std::string(step % 400, 'v') + std::to_string(step)
                                             : std::to_string(step % 7 == 0 ? 0 : step);
        const std::ptrdiff_t at = first(s, k);
        switch (random() % 7) {
            case 0:
                store.set(s, k, v);
                if (at < 0)
                    model.push_back({s, k, v});
                else
                    model[static_cast<std::size_t>(at)].value = v;
                break;
            case 1:
                EXPECT_EQ(store.add(s, k, v).value(), at < 0 ? v : model[static_cast<std::size_t>(at)].value);
                if (at < 0) model.push_back({s, k, v});
                break;
            case 2:
                if (!model.empty()) {
                    const std::size_t i = random() % model.size();
                    if (held == &store.entryAt(i)) held = nullptr;
                    store.removeAt(i);
                    model.erase(model.begin() + static_cast<std::ptrdiff_t>(i));
                }
                break;
            case 3: {
                const std::string gone = std::to_string(random() % 40);
                if (held && held->value() == gone) held = nullptr;
                store.removeIf([&](const SettingsEntry& e) { return e.value() == gone; });
                std::erase_if(model, [&](const EntryTexts& e) { return e.value == gone; });
                break;
            }
            case 4:
                EXPECT_EQ(store.get(s, k, "d"), at < 0 ? "d" : model[static_cast<std::size_t>(at)].value);
                if (at < 0) model.push_back({s, k, "d"});
                break;
            case 5:
                if (!model.empty() && !held) {
                    held = &store.entryAt(random() % model.size());
                    heldSection = held->section();
                    heldKey = held->key();
                }
                break;
            case 6:
                if (random() % 50 == 0) {
                    ASSERT_TRUE(store.save().ok);
                    ASSERT_EQ(store.load().status, LoadStatus::Loaded);
                    held = nullptr;
                }
                break;
        }
        ASSERT_EQ(store.count(), model.size()) << step;
        for (std::size_t i = 0; i < model.size(); ++i) ASSERT_EQ(store.entryAt(i), model[i]) << step;
        for (const std::string& qs : {s, name()})
            for (const std::string& qk : {k, name()}) {
                const std::ptrdiff_t expected = first(qs, qk);
                ASSERT_EQ(store.find(qs, qk),
                          expected < 0 ? nullptr : &store.entryAt(static_cast<std::size_t>(expected)))
                    << step;
            }
        if (held) {
            ASSERT_EQ(held->section(), heldSection) << step;
            ASSERT_EQ(held->key(), heldKey) << step;
        }
    }
}

// A file this large is loaded in stages, with the pages of what has been parsed given back and those of
// what comes next made ready on other threads: every entry must come out as the plain parse reads it,
// across the pool's chunks and sections that change in the middle of them, with a value too long for an
// entry's own size fields; a save writes the same plain stream back.
TEST(SettingsStore, ALargeFileLoadsEveryEntryAsTheFileHoldsIt) {
    std::vector<EntryTexts> entries;
    for (int i = 0; i < 300000; ++i)
        entries.push_back({"MAIN_" + std::to_string(i / 7000 % 5), "ITEM" + std::to_string(i) + "_KOORD",
                           i % 9 == 0 ? "" : "53.3443" + std::to_string(i)});
    entries[123456].value = std::string((std::size_t{1} << 24) + 3, 'x');  // 16 MiB and more
    entries[234567].key = std::string(1000, 'K');
    const std::vector<std::uint8_t> plain = SettingsFile::serialise(entries);
    ASSERT_GT(plain.size(), std::size_t{24} << 20);

    testing::TempFolder folder;
    SettingsStore store(SettingsFile(folder.file("main.dat")));
    store.replaceAll(entries);
    ASSERT_TRUE(store.save().ok);
    ASSERT_EQ(store.load().status, LoadStatus::Loaded);
    ASSERT_EQ(store.count(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) ASSERT_EQ(store.entryAt(i), entries[i]) << i;
    EXPECT_EQ(store.find("main_3", "item21000_koord"), &store.entryAt(21000));

    // A changed value, longer and shorter, and a new entry; the old view stays readable.
    const std::string_view before = store.entryAt(7).value();
    store.set("MAIN_0", "ITEM7_KOORD", std::string(300, 'y'));
    store.set("MAIN_0", "ITEM8_KOORD", "1");
    store.set("NEU", "K", "v");
    EXPECT_EQ(before, entries[7].value);
    entries[7].value = std::string(300, 'y');
    entries[8].value = "1";
    entries.push_back({"NEU", "K", "v"});
    std::vector<const SettingsEntry*> held;
    for (std::size_t i = 0; i < store.count(); ++i) held.push_back(&store.entryAt(i));
    EXPECT_EQ(SettingsFile::serialise(held), SettingsFile::serialise(entries));
}

// A store this large is indexed on several threads, each filling its own stretches of a table three
// quarters full; names held twice must still find their first entry.
TEST(SettingsStore, ALargeStoreIndexedOnThreadsFindsTheFirstEntryOfEveryName) {
    constexpr int kNames = 180000, kEntries = 196000;  // the last 16,000 repeat earlier names
    std::vector<EntryTexts> entries;
    for (int i = 0; i < kEntries; ++i) {
        const int n = i % kNames;
        entries.push_back(
            {"S" + std::to_string(n % 7), (i < kNames ? "K" : "k") + std::to_string(n), std::to_string(i)});
    }
    SettingsStore store;
    store.replaceAll(entries);
    for (int n = 0; n < kNames; ++n) {
        const SettingsEntry* found = store.find("s" + std::to_string(n % 7), "K" + std::to_string(n));
        ASSERT_NE(found, nullptr) << n;
        ASSERT_EQ(found->value(), std::to_string(n));
    }
    store.removeAt(0);
    EXPECT_EQ(store.find("S0", "K0")->value(), std::to_string(kNames));
}

}  // namespace
}  // namespace pinforge
