#pragma once
// The fixed system colour table of the core: the standard desktop colours by their system colour index
// (0 scroll bar ... 30 menu bar), as a COLORREF. The window program resolves them from its palette instead.

#include <cstdint>

namespace pinforge {

inline constexpr std::uint32_t kSystemColourFlag = 0x80000000u;

// The COLORREF of a system colour index; black for an index the table does not hold.
std::uint32_t systemColour(std::uint32_t index);

}  // namespace pinforge
