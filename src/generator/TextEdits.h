#pragma once
// The small text rewrites of page assembly. Each is one linear pass that builds a new string.

#include <string>
#include <string_view>

namespace pinforge {

// Replaces every occurrence of `from` (case-sensitive, left to right, not overlapping) by `to`; the
// inserted text is not searched again. An empty `from` changes nothing. Returns the number replaced.
std::size_t replaceAll(std::string& text, std::string_view from, std::string_view to);
// The same, building the result in `scratch` and swapping it in: a caller that runs many replacements
// over a large text passes the same scratch each time, so the two buffers are reused instead of fresh
// memory being touched for every step.
std::size_t replaceAll(std::string& text, std::string_view from, std::string_view to, std::string& scratch);

// The text without any of the bytes in `characters`.
std::string removeCharacters(std::string_view text, std::string_view characters);

// The text with every `from` byte replaced by `to`.
std::string replaceCharacter(std::string_view text, char from, char to);

// Whether the text holds a byte below 0x20 or DEL (0x7F): CR and LF among them.
bool containsControlCharacter(std::string_view text);

}  // namespace pinforge
