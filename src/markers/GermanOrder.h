#pragma once
// The core's default order for lists the user reads (configuration names, icon captions): case-blind,
// with umlauts and other accented letters beside their base letters ("ä" with "a", "ß" as "ss"). Ties on
// letters are broken by accents, then by case (lower first), then by the bytes, so distinct texts never
// compare equal. Texts are Windows-1252. The window passes its locale's collator instead.

#include <functional>
#include <string_view>

namespace pinforge {

// <0, 0 or >0 as a sorts before, equal to or after b.
int compareGerman(std::string_view a, std::string_view b);

// A three-way comparison of two Windows-1252 texts, as compareGerman.
using TextCompare = std::function<int(std::string_view, std::string_view)>;

}  // namespace pinforge
