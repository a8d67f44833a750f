// The CSV rows the index builder reads.

#include <gtest/gtest.h>

#include "places/CityCsv.h"

namespace pinforge {
namespace {

TEST(CityCsv, ReadsQuotedAndUnquotedRows) {
    const CityCsvResult result = readCityCsv(
        "\xEF\xBB\xBFsearch_name,display_name,coordinate\r\n"
        "\"M\xC3\xBC"
        "nchen\",\"M\xC3\xBC"
        "nchen\",\"48.137430,11.575490\"\r\n"
        "Muenchen,M\xC3\xBC"
        "nchen,48.137430,11.575490\n"
        "\n"
        "\"Say \"\"Hi\"\"\",\"a,b\",\"1,2\"\n"
        "Ende,Ende,");
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(result.records.size(), 4u);
    EXPECT_EQ(result.records[0], (CityRecord{"M\xFCnchen", "M\xFCnchen", "48.137430,11.575490"}));
    EXPECT_EQ(result.records[1], (CityRecord{"Muenchen", "M\xFCnchen", "48.137430,11.575490"}));
    EXPECT_EQ(result.records[2], (CityRecord{"Say \"Hi\"", "a,b", "1,2"}));
    EXPECT_EQ(result.records[3], (CityRecord{"Ende", "Ende", ""}));
}

TEST(CityCsv, LeavesOutAndCountsRowsTheFileCannotHold) {
    const CityCsvResult result = readCityCsv(
        "\xC5\x81\xC3\xB3"
        "d\xC5\xBA,\xC5\x81\xC3\xB3"
        "d\xC5\xBA,51.7,19.4\n"                           // Łódź: not in Windows-1252
        "Vand\xC5\x93uvres,Vand\xC5\x93uvres,46.2,6.2\n"  // œ is
        "Zuerich (Kreis 12) / Schwamendingen,Zuerich (Kreis 12) / Schwamendingen,1,2\n"  // 35 bytes
        "Wien,Wien,48.2,16.4\n"
        "Lang,Lang,48.200000000000000000000000,16.4\n"  // a coordinate cannot be cut
        "\xFF\xFE,x,1,2\n");                            // not UTF-8
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(result.records.size(), 3u);
    EXPECT_EQ(result.records[0].searchName, "Vand\x9Cuvres");
    // Long names keep the 31 bytes the lookup compares.
    EXPECT_EQ(result.records[1],
              (CityRecord{"Zuerich (Kreis 12) / Schwamendi", "Zuerich (Kreis 12) / Schwamendi", "1,2"}));
    EXPECT_EQ(result.records[2].searchName, "Wien");
    EXPECT_EQ(result.skippedUnencodable, 2);
    EXPECT_EQ(result.skippedTooLong, 1);
}

TEST(CityCsv, RejectsMalformedRowsWithTheirNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (const Case& c : {Case{"Wien,Wien,1,2\nGraz,Graz\n", "Zeile 2: "},
                          Case{"\"Wien,Wien,1\n", "Zeile 1: "}, Case{",leer,1,2\n", "Zeile 1: "}}) {
        SCOPED_TRACE(c.text);
        const CityCsvResult result = readCityCsv(c.text);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error.rfind(c.error, 0), 0u) << result.error;
    }
}

}  // namespace
}  // namespace pinforge
