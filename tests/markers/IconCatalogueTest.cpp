#include "markers/IconCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "platform/Cp1252Literal.h"

namespace pinforge {
namespace {

const IconEntry* byCaption(std::string_view caption) {
    for (const IconEntry& e : iconCatalogue())
        if (e.caption == caption) return &e;
    return nullptr;
}

TEST(IconCatalogue, EntriesAsTheTableGivesThem) {
    const auto catalogue = iconCatalogue();
    ASSERT_EQ(catalogue.size(), 101u);
    EXPECT_EQ(catalogue[0].caption, "");
    EXPECT_EQ(catalogue[0].id, "");
    EXPECT_EQ(catalogue[0].shadow, IconShadow::Standard);
    EXPECT_EQ(catalogue[1].id, "poi");
    EXPECT_EQ(catalogue[100].caption, "Yen");

    struct Case {
        std::string_view caption, id;
        IconShadow shadow;
    };
    const Case cases[] = {
        {"Münzwäscherei"_cp1252, "convienancestore", IconShadow::Own},
        {"Behindert", "wheel_chair_accessible", IconShadow::Own},
        {"Postamt (Japan)", "postoffice-jp", IconShadow::Own},
        {"Stecknadel (grün)"_cp1252, "grn-pushpin", IconShadow::Common},
        {"Stecknadel (pink)", "pink-pushpin", IconShadow::Own},
        {"Stecknadel (rosa)", "pink-pushpin", IconShadow::Own},
        {"Standard (gelb)", "yellow", IconShadow::Common},
        {"Schnellimbiß"_cp1252, "snack_bar", IconShadow::Own},
        {"Halb bewölkt"_cp1252, "partly_cloudy", IconShadow::Own},
        {"Apotheke", "pharmacy-us", IconShadow::Own},
        {"MSMarker", "msmarker", IconShadow::Own},
    };
    for (const Case& c : cases) {
        const IconEntry* e = byCaption(c.caption);
        ASSERT_NE(e, nullptr) << c.caption;
        EXPECT_EQ(e->id, c.id) << c.caption;
        EXPECT_EQ(e->shadow, c.shadow) << c.caption;
    }
}

TEST(IconCatalogue, CaptionsUniqueIdsUniqueButPinkPushpinAndTwentyOneCommonShadows) {
    std::set<std::string_view> captions, ids, common;
    int pink = 0;
    for (const IconEntry& e : iconCatalogue()) {
        EXPECT_TRUE(captions.insert(e.caption).second) << e.caption;
        if (e.id == "pink-pushpin")
            ++pink;
        else
            EXPECT_TRUE(ids.insert(e.id).second) << e.id;
        if (e.shadow == IconShadow::Common) common.insert(e.id);
        EXPECT_TRUE(std::none_of(e.id.begin(), e.id.end(), [](char c) { return c >= 'A' && c <= 'Z'; }));
    }
    EXPECT_EQ(pink, 2);
    const std::set<std::string_view> expected = {
        "blue-dot",    "green-dot",   "ltblue-dot",   "orange-dot",  "pink-dot",      "purple-dot",
        "red-dot",     "yellow-dot",  "blue-pushpin", "grn-pushpin", "ltblu-pushpin", "purple-pushpin",
        "red-pushpin", "ylw-pushpin", "blue",         "lightblue",   "orange",        "pink",
        "purple",      "red",         "yellow"};
    EXPECT_EQ(common, expected);
}

TEST(IconCatalogue, DisplayOrderIsAlphabeticalWithTheEmptyEntryFirst) {
    const auto display = iconDisplayOrder();
    ASSERT_EQ(display.size(), 101u);
    EXPECT_EQ(display[0]->caption, "");
    EXPECT_EQ(display[1]->caption, "Achtung");
    EXPECT_EQ(display[2]->caption, "Apotheke");
    EXPECT_EQ(display[3]->caption, "Bahn");
    EXPECT_EQ(display[100]->caption, "Yen");
    EXPECT_TRUE(std::is_sorted(display.begin() + 1, display.end(),
                               [](auto* a, auto* b) { return compareGerman(a->caption, b->caption) < 0; }));
    const auto position = [&display](std::string_view caption) {
        return std::find_if(display.begin(), display.end(), [&](auto* e) { return e->caption == caption; }) -
               display.begin();
    };
    // Umlauts sort beside their base letters, not after "Z".
    EXPECT_LT(position("Gärtnerei"_cp1252), position("Gas"));
    EXPECT_LT(position("MSMarker"), position("Münzwäscherei"_cp1252));
    EXPECT_LT(position("Münzwäscherei"_cp1252), position("Polizei"));
    EXPECT_EQ(position("Fähre"_cp1252), position("Euro") + 1);
}

TEST(IconCatalogue, DisplayOrderUsesTheGivenComparisonButKeepsTheEmptyEntryFirst) {
    const auto reversed =
        iconDisplayOrder([](std::string_view a, std::string_view b) { return -compareGerman(a, b); });
    EXPECT_EQ(reversed[0]->caption, "");
    EXPECT_EQ(reversed[1]->caption, "Yen");
    EXPECT_EQ(reversed[100]->caption, "Achtung");
}

TEST(IconCatalogue, LookupByIdIsExactAndTakesTheFirstInDisplayOrder) {
    const auto display = iconDisplayOrder();
    const auto pink = findIconById(display, "pink-pushpin");
    ASSERT_TRUE(pink);
    EXPECT_EQ(display[*pink]->caption, "Stecknadel (pink)");
    EXPECT_EQ(display[*findIconById(display, "postoffice-jp")]->caption, "Postamt (Japan)");
    EXPECT_EQ(findIconById(display, ""), 0u);
    EXPECT_EQ(findIconById(display, "Bus"), std::nullopt);
    EXPECT_EQ(findIconById(display, "bus "), std::nullopt);
}

}  // namespace
}  // namespace pinforge
