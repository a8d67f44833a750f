#include "markers/NumberField.h"

#include <gtest/gtest.h>

#include <limits>

namespace pinforge {
namespace {

TEST(NumberField, UnsignedAndSignedIntegers) {
    struct Case {
        std::string_view text;
        std::optional<std::uint64_t> asUnsigned;
        std::optional<std::int64_t> asSigned;
    };
    const Case cases[] = {
        {"0", 0, 0},
        {"600", 600, 600},
        {" \t42\t ", 42, 42},
        {"+7", 7, 7},
        {"007", 7, 7},
        {"-3", std::nullopt, -3},
        {"", std::nullopt, std::nullopt},
        {"   ", std::nullopt, std::nullopt},
        {"+0", std::nullopt, std::nullopt},  // zero must begin with the digit 0
        {"-0", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {"12px", std::nullopt, std::nullopt},
        {"1 2", std::nullopt, std::nullopt},
        {"1.5", std::nullopt, std::nullopt},
        {"+-1", std::nullopt, std::nullopt},
        {"\n5", std::nullopt, std::nullopt},
        // Only the first 31 characters are read.
        {"0000000000000000000000000000001x", 1, 1},
        {"00000000000000000000000000000000005", 0, 0},
        {"99999999999999999999999", std::numeric_limits<std::uint64_t>::max(),
         std::numeric_limits<std::int64_t>::max()},
        {"-99999999999999999999999", std::nullopt, std::numeric_limits<std::int64_t>::min()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseUnsignedField(c.text), c.asUnsigned) << '"' << c.text << '"';
        EXPECT_EQ(parseSignedField(c.text), c.asSigned) << '"' << c.text << '"';
    }
}

TEST(NumberField, RealNumbers) {
    struct Case {
        std::string_view text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"0.5", 0.5},          {".5", 0.5},           {" 1 ", 1.0},
        {"+0.25", 0.25},       {"-1.5", -1.5},        {"0", 0.0},
        {"0.0", 0.0},          {"1e2", 100.0},        {".0", std::nullopt},
        {"0,5", std::nullopt}, {"", std::nullopt},    {".", std::nullopt},
        {"inf", std::nullopt}, {"nan", std::nullopt}, {"0x1p3", std::nullopt},
        {"1e", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parseRealField(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberField, RangeMessages) {
    EXPECT_EQ(integerRangeMessage(0, 32000), "Geben Sie bitte eine ganze Zahl zwischen 0 und 32000 ein.");
    EXPECT_EQ(integerRangeMessage(0, 100), "Geben Sie bitte eine ganze Zahl zwischen 0 und 100 ein.");
    EXPECT_EQ(realRangeMessage(0.0, 1.0), "Geben Sie bitte eine Zahl zwischen 0 und 1 ein.");
    EXPECT_EQ(realRangeMessage(0.5, 0.1), "Geben Sie bitte eine Zahl zwischen 0.5 und 0.1 ein.");
}

TEST(NumberField, TheStartOfANumberIsToldFromAWrongText) {
    struct Case {
        std::string_view text;
        bool unsignedStart, signedStart, realStart;
    };
    const Case cases[] = {
        {"+", true, true, true},     {"-", false, true, true},    {"  -", false, true, true},
        {".", false, false, true},   {"-.", false, false, true},  {"+.", false, false, true},
        {"", false, false, false},   {"- ", false, false, false}, {"0,", false, false, false},
        {"--", false, false, false}, {"..", false, false, false}, {"a", false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(beginsNumber(c.text, NumberKind::Unsigned), c.unsignedStart) << '"' << c.text << '"';
        EXPECT_EQ(beginsNumber(c.text, NumberKind::Signed), c.signedStart) << '"' << c.text << '"';
        EXPECT_EQ(beginsNumber(c.text, NumberKind::Real), c.realStart) << '"' << c.text << '"';
    }
}

TEST(NumberField, RealsAreShownInTheShortestFormThatReadsBack) {
    const std::pair<double, std::string_view> cases[] = {
        {0.5, "0.5"}, {1.0, "1"}, {0.0, "0"}, {0.1, "0.1"}, {0.123456789012345678, "0.123456789012346"}};
    for (const auto& [value, shown] : cases) EXPECT_EQ(formatRealField(value), shown) << value;
    EXPECT_EQ(parseRealField(formatRealField(0.8)), 0.8);
}

}  // namespace
}  // namespace pinforge
