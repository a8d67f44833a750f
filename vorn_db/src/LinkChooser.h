#pragma once
// The interactive side of an import: lets the user choose the source (and table) and link its columns
// to the fields. Built with the dialog only when the library is built with Qt; then a chooser exists
// only inside a program that runs a Qt application.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Linking.h"

namespace vorndb {

class LinkChooser {
public:
    virtual ~LinkChooser() = default;
    // Shows the dialog (again, with the user's earlier choices, after a rejected linking); nullopt when
    // the user gives up.
    virtual std::optional<Linking> choose() = 0;
};

// A chooser for fields (names and captions by index) starting at the source last used, or null when no
// dialog can be shown.
std::unique_ptr<LinkChooser> makeLinkChooser(const std::vector<std::string>& fieldNames,
                                             const std::vector<std::string>& fieldCaptions,
                                             const std::string& lastPath, const std::string& lastTable);

}  // namespace vorndb
