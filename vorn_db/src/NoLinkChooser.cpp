// The library built without Qt has no dialog: an import needs its source given up front.

#include "LinkChooser.h"

namespace vorndb {

std::unique_ptr<LinkChooser> makeLinkChooser(const std::vector<std::string>&, const std::vector<std::string>&,
                                             const std::string&, const std::string&) {
    return nullptr;
}

}  // namespace vorndb
