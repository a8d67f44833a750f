#include "markers/MarkerList.h"

#include <gtest/gtest.h>

namespace pinforge {
namespace {

MarkerRecord marker(const std::string& koord, const std::string& description = "") {
    MarkerRecord m;
    m.KOORD = koord;
    m.INTERNAL_DESCRIPTION = description;
    return m;
}

TEST(MarkerList, PositionsFollowAppendRemoveAndSwap) {
    MarkerList list;
    for (const char* k : {"a", "b", "c", "d"}) list.appendMarker(marker(k));
    MarkerRecord& c = list.at(2);
    c.CONNECT_COLOR = 0x00FF00;
    EXPECT_TRUE(list.removeMarker(1));
    ASSERT_EQ(list.count(), 3u);
    EXPECT_EQ(list.at(1).KOORD, "c");
    EXPECT_EQ(list.at(1).CONNECT_COLOR, 0x00FF00u);
    EXPECT_TRUE(list.swapMarkers(0, 2));
    EXPECT_EQ(list.at(0).KOORD, "d");
    EXPECT_EQ(list.at(2).KOORD, "a");
    EXPECT_FALSE(list.removeMarker(3));
    EXPECT_FALSE(list.swapMarkers(0, 3));
    EXPECT_EQ(list.count(), 3u);
    list.removeAllMarkers();
    EXPECT_TRUE(list.empty());
}

TEST(MarkerList, CaptionIsCoordinateAndDescriptionInBrackets) {
    EXPECT_EQ(markerCaption(marker("49.388447,8.856104", "Heidelberg")), "49.388447,8.856104 (Heidelberg)");
    EXPECT_EQ(markerCaption(marker("", "")), " ()");
    EXPECT_EQ(markerCaption(marker("1,2", "")), "1,2 ()");
    EXPECT_EQ(markerCaption(marker("", "nur Text")), " (nur Text)");
}

}  // namespace
}  // namespace pinforge
