#include "markers/GermanOrder.h"

#include <gtest/gtest.h>

#include "platform/Cp1252Literal.h"

namespace pinforge {
namespace {

TEST(GermanOrder, CaseBlindWithUmlautsBesideTheirBaseLetters) {
    struct Case {
        std::string_view before, after;
    };
    const Case cases[] = {
        {"apfel", "Birne"},
        {"Birne", "citrone"},
        {"Muller", "Müller"_cp1252},  // equal letters: the unaccented first
        {"Müller"_cp1252, "Mullerin"},
        {"Ärzte"_cp1252, "Berlin"},
        {"Gärtnerei"_cp1252, "Gas"},
        {"Strasse", "Straße"_cp1252},
        {"Straße"_cp1252, "Strassen"},
        {"berlin", "Berlin"},  // equal letters and accents: lower case first
        {"Berlin", "Berlin 2"},
        {"Neue Einstellung 9", "Neue Einstellung A"},
        {"Punkt (rosa)", "Punkt (rot)"},
        {"", "a"},
        {"Øre"_cp1252, "Pause"},
        {"ÿ"_cp1252, "z"},
    };
    for (const Case& c : cases) {
        EXPECT_LT(compareGerman(c.before, c.after), 0) << c.before << " < " << c.after;
        EXPECT_GT(compareGerman(c.after, c.before), 0) << c.after << " > " << c.before;
    }
    EXPECT_EQ(compareGerman("Berlin", "Berlin"), 0);
}

}  // namespace
}  // namespace pinforge
