// Binding vorn_db.so: by full path only, ready only with every export, silent when it is not there.

#include <gtest/gtest.h>

#include <filesystem>

#include "ImportFixture.h"

namespace pinforge::testing {
namespace {

TEST(RecordDbBridgeTest, BindsTheLibraryBesideTheProgram) {
    const std::string folder = std::filesystem::path(VORNDB_LIBRARY_PATH).parent_path().string() + "/";
    RecordDbBridge bridge;
    EXPECT_TRUE(bridge.bindInFolder(folder));
    ASSERT_TRUE(bridge.ready());
    EXPECT_NE(bridge.exports().openDb, nullptr);
    EXPECT_NE(bridge.exports().closeDb, nullptr);
    // Once bound it stays bound, whatever a later attempt names.
    EXPECT_TRUE(bridge.bind("/nonexistent/vorn_db.so"));
}

TEST(RecordDbBridgeTest, StaysUnboundWithoutACompleteLibraryAtAFullPath) {
    const std::string cases[] = {
        "/nonexistent/vorn_db.so",
        VORNDB_PARTIAL_LIBRARY_PATH,  // only VORNDB_OpenDB
        "vorn_db.so",                 // a bare name would search the library path
        std::filesystem::path(VORNDB_LIBRARY_PATH).filename().string(),
        "",
    };
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        RecordDbBridge bridge;
        EXPECT_FALSE(bridge.bind(path));
        EXPECT_FALSE(bridge.ready());
    }
}

TEST(RecordDbBridgeTest, AnUnboundBridgeMakesTheImportDoNothingVisible) {
    ImportFixture fixture;
    RecordDbBridge unbound;
    ASSERT_FALSE(unbound.bind("/nonexistent/vorn_db.so"));
    fixture.markers.appendMarker(MarkerRecord{});
    const std::string csv = fixture.textSource("a.csv", "Koordinate\n1,2\n");
    const ImportSource source{csv, "", std::nullopt};

    const ImportOutcome outcome = importFromDatabase(unbound, fixture.indexes, fixture.markers, ImportStyle{},
                                                     fixture.desktop, &source);
    EXPECT_FALSE(outcome.imported);
    EXPECT_EQ(outcome.error, "");
    EXPECT_TRUE(fixture.desktop.calls().empty());
    EXPECT_EQ(fixture.markers.count(), 1u);
}

}  // namespace
}  // namespace pinforge::testing
