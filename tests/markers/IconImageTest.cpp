#include "markers/IconImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "markers/IconCatalogue.h"

namespace pinforge {
namespace {

TEST(IconImage, PathOfEachKindOfId) {
    struct Case {
        std::string folder;
        std::string_view id;
        std::string path;
    };
    const Case cases[] = {
        {"/opt/pf/", "", "/opt/pf/icons/standard-marker.png"},
        {"/opt/pf/", "red-dot", "/opt/pf/icons/red-dot.png"},
        {"/opt/pf/", "pink-pushpin", "/opt/pf/icons/pink-pushpin.png"},
        {"/opt/pf/", "wheel_chair_accessible", "/opt/pf/icons/wheel_chair_accessible.png"},
        {"/opt/pf", "yen", "/opt/pf/icons/yen.png"},
        // Only catalogue ids, exactly as stored, name a file.
        {"/opt/pf/", "Red-Dot", ""},
        {"/opt/pf/", "school", ""},
        {"/opt/pf/", "../../etc/passwd", ""},
        {"/opt/pf/", "red-dot/../../x", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(iconImagePath(c.folder, c.id), c.path) << c.folder << " " << c.id;
}

// Width and height from a PNG's header, or 0 x 0 when the file is no PNG.
std::pair<std::uint32_t, std::uint32_t> pngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return {0, 0};
    if (head[0] != 0x89 || head[1] != 'P' || head[2] != 'N' || head[3] != 'G') return {0, 0};
    auto be = [&](int at) {
        return std::uint32_t(head[at]) << 24 | std::uint32_t(head[at + 1]) << 16 |
               std::uint32_t(head[at + 2]) << 8 | std::uint32_t(head[at + 3]);
    };
    return {be(16), be(20)};
}

TEST(IconImage, EveryCatalogueSymbolHasItsImageBesideTheBuiltProgram) {
    const std::string folder = std::string(PINFORGE_BUILD_PROGRAM_DIR) + "/";
    for (const IconEntry& entry : iconCatalogue()) {
        const auto size = pngSize(iconImagePath(folder, entry.id));
        EXPECT_EQ(size, (std::pair<std::uint32_t, std::uint32_t>{32, 32})) << "'" << entry.id << "'";
    }
}

}  // namespace
}  // namespace pinforge
