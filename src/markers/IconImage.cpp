#include "markers/IconImage.h"

#include <algorithm>

#include "markers/IconCatalogue.h"
#include "platform/Paths.h"

namespace pinforge {

std::string iconImagePath(const std::string& programFolder, std::string_view id) {
    const auto catalogue = iconCatalogue();
    const bool known = std::any_of(catalogue.begin(), catalogue.end(),
                                   [id](const IconEntry& entry) { return entry.id == id; });
    if (!known) return {};
    std::string path = withTrailingBackslash(programFolder);
    path += kIconImageFolder;
    if (id.empty()) {
        path += kStandardMarkerImage;
    } else {
        path += id;
        path += ".png";
    }
    return path;
}

}  // namespace pinforge
