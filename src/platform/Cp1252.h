#pragma once
// Windows-1252 <-> UTF-8. The core keeps all text as Windows-1252 bytes; these two functions are used only
// where text leaves or enters the core (Qt, JSON, the command line, the FTP wire). The five bytes that
// Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same number,
// so every byte string survives the round trip.

#include <optional>
#include <string>
#include <string_view>

namespace pinforge {

std::string cp1252ToUtf8(std::string_view text);

// Nullopt when the text is not valid UTF-8 or holds a character Windows-1252 cannot hold.
std::optional<std::string> utf8ToCp1252(std::string_view text);

// Like utf8ToCp1252, but replaces what cannot be held by '?' (for display paths, never for stored data).
std::string utf8ToCp1252Lossy(std::string_view text);

// The Unicode code point of one Windows-1252 byte.
char32_t cp1252CodePoint(unsigned char byte);

}  // namespace pinforge
