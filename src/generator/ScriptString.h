#pragma once
// Text that goes between the double quotes of a script string in the page (info-window and label texts).

#include <string>
#include <string_view>

namespace pinforge {

// Escapes what would end or bend the string literal or the script element around it: every backslash
// becomes "\\", every "</" becomes "<\/" and every "<!--" becomes "<\!--", so the page shows the text
// exactly as typed. The callers
// have already removed line breaks and double quotes (or turned them into entities).
std::string escapeForScriptString(std::string_view text);

}  // namespace pinforge
