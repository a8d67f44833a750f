// The page's pieces against the plain way of replacing: one pass over the whole text per variable. The
// fragments make variables that are prefixes of one another, values that hold earlier and later variables
// or only the start or the end of a name, so that names form across the places where texts meet.

#include "generator/PageText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "generator/TextEdits.h"

namespace pinforge {
namespace {

TEST(PageText, ReplacesExactlyAsOnePassPerVariableOverTheWholeText) {
    const std::vector<std::string> variables = {"$AB_C", "$A", "$AB", "$B", "$X$", "$"};
    const std::vector<std::string> fragments = {"$",     "A",  "B", "_C", "$A", "$AB",
                                                "$AB_C", "$B", "x", "X$", "\n"};
    std::mt19937 random(11);
    const auto text = [&](int pieces) {
        std::string out;
        for (int i = 0; i < pieces; ++i) out += fragments[random() % fragments.size()];
        return out;
    };
    for (int round = 0; round < 3000; ++round) {
        std::string expected = text(static_cast<int>(random() % 12));
        PageText page(expected);
        for (const std::string& variable : variables) {
            const std::string value = text(static_cast<int>(random() % 4));
            replaceAll(expected, variable, value);
            if (random() % 2) {
                page.replace(variable, value);
            } else {  // in up to three parts, cut anywhere, names included
                std::vector<std::string> parts;
                std::size_t at = 0;
                for (int cut = 0; cut < 2; ++cut) {
                    const std::size_t next = at + random() % (value.size() - at + 1);
                    parts.push_back(value.substr(at, next - at));
                    at = next;
                }
                parts.push_back(value.substr(at));
                page.replaceWithParts(variable, std::move(parts));
            }
        }
        ASSERT_EQ(page.text(), expected) << round;
        ASSERT_EQ(page.size(), expected.size());
        std::string written;
        for (std::string_view piece : page.pieces()) written += piece;
        ASSERT_EQ(written, expected) << round;
    }
}

}  // namespace
}  // namespace pinforge
