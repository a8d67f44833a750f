// The rule that decides whether a coordinate text may go into a page.

#include <gtest/gtest.h>

#include <string>

#include "markers/CoordinateRule.h"

namespace pinforge {
namespace {

TEST(CoordinateRule, Cases) {
    const struct {
        std::string text;
        bool valid;
    } cases[] = {
        {"49.388447,8.856104", true},
        {"-33.8688,151.2093", true},
        {"+48,-11", true},
        {" 48.1 , 11.5 ", true},
        {"\t48.1,\t11.5", true},
        {"- 48.1,11", true},
        {"48,11", true},
        {"0,0", true},
        {"0.5,-0.25", true},
        {".5,8.", true},
        {"48.,11.0", true},
        // What the page always refused: the comma first, no comma, a letter.
        {",48.1", false},
        {"48.1 11.5", false},
        {"N48.1,E11.5", false},
        {"48.1,11.5e", false},
        {"", false},
        // What now is refused as well: anything that is not two numbers.
        {"48.1,", false},
        {"48.1,11.5,3", false},
        {"48.1;11.5", false},
        {"48.1,11.5)", false},
        {"1,2));alert(1);//", false},
        {"1,2\r\n", false},
        {"--48,11", false},
        {"+-48,11", false},
        {"48.1.2,11", false},
        {".,11", false},
        {"48 1,11", false},
        {"1e5,2", false},
        {"017,11", false},  // script reads a leading zero as octal
        {"07.5,11", false},
        {"48,00", false},
        {"48,'11'", false},
        {std::string("48\0,11", 6), false},
    };
    for (const auto& c : cases) EXPECT_EQ(isValidCoordinate(c.text), c.valid) << '"' << c.text << '"';
}

}  // namespace
}  // namespace pinforge
