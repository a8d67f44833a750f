#pragma once
// The fixed vocabulary of marker symbols: a German caption shown in the editor's "Symbol:" list and the
// id of an icon of the map service's icon set, which is all a marker stores (ICON). Built into the
// program. The first entry, empty caption and empty id, stands for the map's standard marker.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "markers/GermanOrder.h"

namespace pinforge {

// Which shadow image the page gives the icon when the marker's ICON_SHADOW is set.
enum class IconShadow {
    Standard,  // the standard marker's own
    Own,       // the icon set's "<id>.shadow.png"
    Common,    // the shared "msmarker.shadow.png" of the dots, pushpins and standard markers
};

struct IconEntry {
    std::string_view caption;  // Windows-1252
    std::string_view id;       // ASCII, lower case
    IconShadow shadow;
};

inline constexpr std::size_t kIconCount = 101;

// The catalogue in the order the editor inserts it.
std::span<const IconEntry, kIconCount> iconCatalogue();

// The entries as the sorted "Symbol:" list shows them: by caption, case-blind by `compare`; the empty
// entry comes first. Equal captions keep the catalogue order.
std::vector<const IconEntry*> iconDisplayOrder(const TextCompare& compare = compareGerman);

// The position in `display` of the first entry whose id equals `id` exactly (case-sensitive); none when
// no entry has it. "pink-pushpin" thus finds whichever of its two captions is shown first.
std::optional<std::size_t> findIconById(const std::vector<const IconEntry*>& display, std::string_view id);

}  // namespace pinforge
