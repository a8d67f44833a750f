#pragma once
// HTML escaping of user texts for the generated page (Windows-1252 bytes in, ASCII-safe markup out).

#include <string>
#include <string_view>

namespace pinforge {

// One pass over the bytes: 0xA0-0xFF become their HTML 4.01 Latin-1 entity ("&auml;"), then "&", the
// double quote, "<" and ">" become "&amp;", "&quot;", "&lt;", "&gt;". Everything else is copied: the
// apostrophe, control characters, the backslash and the bytes 0x80-0x9F.
std::string escapeHtml(std::string_view text);

// The entity name of a byte 0xA0-0xFF ("nbsp" .. "yuml"); "" for any other byte.
std::string_view latin1EntityName(unsigned char byte);

}  // namespace pinforge
