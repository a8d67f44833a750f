#pragma once
// The one rule that decides whether a coordinate text may go into a page. The text is inserted verbatim
// into script statements and into javascript: links, so only what is plainly two numbers may pass:
// latitude, a comma, longitude, each an optional sign and a decimal number ("49.388447,8.856104",
// " -33.9 , +151.2", ".5,8."), with blanks (space, tab) around the parts. Everything else (letters,
// a missing number, a third part, an exponent, a leading zero that script would read as octal) is not a
// coordinate. The page generator skips such markers; the database import uses the same rule.

#include <string_view>

namespace pinforge {

bool isValidCoordinate(std::string_view text);

}  // namespace pinforge
