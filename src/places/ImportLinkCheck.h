#pragma once
// The link callback of the database import and the linked-field list it fills. The library calls it
// once per linked marker field, the last call flagged; a linking is accepted only when "LATLNG" or
// "CITY" is among the linked fields. A rejection shows its message and empties the list.
//
// One check lives for one import, so a field linked in an earlier import never counts as linked in a
// later one whose linking the library reported without it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Desktop.h"

namespace pinforge {

class ImportLinkCheck {
public:
    // Requires: desktop outlives the check.
    explicit ImportLinkCheck(Desktop& desktop) : m_desktop(desktop) {}

    // One call of the library: 1 accepts, 0 rejects the linking. fieldName may be null when linked is 0.
    std::int32_t offer(const char* fieldName, bool linked, bool last);
    // Whether a marker field name is in the list, A-Z case-insensitively.
    bool isLinked(std::string_view markerField) const;
    const std::vector<std::string>& linkedFields() const { return m_linked; }
    // Whether a linking was rejected (its message shown) during this import.
    bool rejectedOnce() const { return m_rejected; }

    // The function handed to VORNDB_Import; context is the ImportLinkCheck.
    static std::int32_t callback(void* context, const char* fieldName, std::int32_t linked,
                                 std::int32_t last);

private:
    Desktop& m_desktop;
    std::vector<std::string> m_linked;
    bool m_rejected = false;
};

}  // namespace pinforge
