// The lookups over the five country slots: table order, one suggestion per country, the 31-byte key,
// resolveCity's country filter, and slots that are missing or appear later.

#include <gtest/gtest.h>

#include "IndexFixture.h"
#include "places/CityLookup.h"
#include "places/CitySuggestions.h"

namespace pinforge {
namespace {

using testing::TempFolder;

constexpr char kFortyCharacters[] = "Sankt Ulrich im Tal der langen Namen Ost";  // 40 bytes
static_assert(sizeof(kFortyCharacters) == 41);

// A: Berg, Wien; B: none (no file); CH: Z\xFCrich, Berg; D: two Bergs and a long name; LI: empty index.
class CountryTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::buildOrFail(folder.file("A_01.dat"),
                             {{"Berg", "Berg", "48.1,14.1"}, {"Wien", "Wien", "48.208490,16.372080"}});
        testing::buildOrFail(folder.file("CH_01.dat"),
                             {{"Z\xFCrich", "Z\xFCrich", "47.37,8.55"}, {"Berg", "Berg (TG)", "47.5,9.1"}});
        testing::buildOrFail(folder.file("D_01.dat"),
                             {{"Berg", "Berg", "49.8,12.1"},
                              {"BERG", "Berg (Pfalz)", "49.0,8.2"},
                              {std::string(kFortyCharacters, 31), "Lang", "50.0,10.0"}});
        testing::buildOrFail(folder.file("LI_01.dat"), {});
        table.openAll(folder.path());
    }

    TempFolder folder;
    CountryIndexTable table;
};

TEST_F(CountryTableTest, SuggestsTheFirstCityOfEachCountryInTableOrder) {
    EXPECT_TRUE(table.isAvailable(0));
    EXPECT_FALSE(table.isAvailable(1));  // no file
    EXPECT_FALSE(table.isAvailable(4));  // empty index: root 0

    const std::vector<CitySuggestion> berg = suggestCities(table, "berg");
    ASSERT_EQ(berg.size(), 3u);
    EXPECT_EQ(berg[0].text, "Berg, \xD6sterreich");
    EXPECT_EQ(berg[0].coordinate, "48.1,14.1");
    EXPECT_EQ(berg[1].text, "Berg (TG), Schweiz");
    EXPECT_EQ(berg[2].text, "Berg, Deutschland");  // the first of D's two equal keys
    EXPECT_EQ(berg[2].coordinate, "49.8,12.1");
    EXPECT_EQ(berg[2].slot, 3);

    EXPECT_TRUE(suggestCities(table, "Berg ").empty());  // not trimmed
    EXPECT_TRUE(suggestCities(table, "").empty());
    EXPECT_TRUE(suggestCities(table, "Z\xDCRICH").empty());  // umlauts keep their case
    const std::vector<CitySuggestion> longName = suggestCities(table, kFortyCharacters);
    ASSERT_EQ(longName.size(), 1u);  // looked up by its first 31 characters
    EXPECT_EQ(longName[0].text, "Lang, Deutschland");
    for (int slot = 0; slot < CountryIndexTable::kSlotCount; ++slot)
        EXPECT_EQ(table.index(slot).paged().pinnedCount(), 0);
}

TEST_F(CountryTableTest, ResolveCityFiltersByCountryCodeOnly) {
    struct Case {
        std::string city, country, expected;
    };
    for (const Case& c : std::vector<Case>{{"Berg", "", "48.1,14.1"},
                                           {"Berg", "ch", "47.5,9.1"},
                                           {"Berg", "CH", "47.5,9.1"},
                                           {"berg", "d", "49.8,12.1"},
                                           {"Berg", "Schweiz", ""},  // a name, not a code
                                           {"Berg", "B", ""},        // no file for Belgien
                                           {"Berg", "CH ", ""},
                                           {"Wien", "D", ""},
                                           {"Z\xFCrich", "", "47.37,8.55"},
                                           {kFortyCharacters, "", "50.0,10.0"},
                                           {"Nirgendwo", "", ""}}) {
        SCOPED_TRACE(c.city + " / " + c.country);
        EXPECT_EQ(resolveCity(table, c.city, c.country), c.expected);
    }
}

TEST_F(CountryTableTest, OpensSlotsThatAppearLaterAndKeepsOpenOnes) {
    testing::buildOrFail(folder.file("B_01.dat"), {{"Antwerpen", "Antwerpen", "51.22,4.40"}});
    std::filesystem::remove(folder.file("A_01.dat"));  // an open slot does not notice
    EXPECT_EQ(resolveCity(table, "Antwerpen", ""), "");
    table.openAll(folder.path());
    EXPECT_EQ(resolveCity(table, "Antwerpen", "b"), "51.22,4.40");
    EXPECT_EQ(resolveCity(table, "Wien", "A"), "48.208490,16.372080");
    table.closeAll();
    EXPECT_FALSE(table.isAvailable(2));
    EXPECT_EQ(resolveCity(table, "Berg", ""), "");
}

TEST_F(CountryTableTest, SuggestionListSelectsTheFirstEntryAndEmptiesOnRefill) {
    CitySuggestionList list;
    EXPECT_EQ(list.selected(), nullptr);
    list.fill(table, "Berg");
    ASSERT_EQ(list.entries().size(), 3u);
    EXPECT_EQ(list.selectedIndex(), 0);
    EXPECT_TRUE(list.select(2));
    EXPECT_EQ(list.selected()->coordinate, "49.8,12.1");
    EXPECT_FALSE(list.select(3));
    EXPECT_FALSE(list.select(-2));
    EXPECT_EQ(list.selectedIndex(), 2);
    list.fill(table, "Nirgendwo");
    EXPECT_TRUE(list.entries().empty());
    EXPECT_EQ(list.selectedIndex(), -1);
    EXPECT_EQ(list.selected(), nullptr);
}

TEST(CountryIndexTable, NamesItsSlotsAndFiles) {
    const char* const codes[] = {"A", "B", "CH", "D", "LI"};
    const char* const names[] = {"\xD6sterreich", "Belgien", "Schweiz", "Deutschland", "Liechtenstein"};
    for (int slot = 0; slot < CountryIndexTable::kSlotCount; ++slot) {
        EXPECT_EQ(CountryIndexTable::code(slot), codes[slot]);
        EXPECT_EQ(CountryIndexTable::countryName(slot), names[slot]);
        EXPECT_EQ(CountryIndexTable::fileName(slot), std::string(codes[slot]) + "_01.dat");
    }
    CountryIndexTable table;
    TempFolder empty;
    table.openAll(empty.path());
    for (int slot = 0; slot < CountryIndexTable::kSlotCount; ++slot) EXPECT_FALSE(table.isAvailable(slot));
    EXPECT_TRUE(suggestCities(table, "Wien").empty());
    EXPECT_EQ(table.index(0).paged().cacheLimit(), CountryIndexTable::kCacheLimit);
}

}  // namespace
}  // namespace pinforge
