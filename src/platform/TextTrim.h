#pragma once
// The one family of blank and white-space helpers for text typed, stored or imported. Independent of the
// locale: only the bytes listed here count, never what the C library's isspace thinks after Qt has set it.

#include <string_view>

namespace pinforge {

// Space and TAB: what the dialogs' fields trim around a number.
inline constexpr std::string_view kBlanks = " \t";
// Space, TAB, LF, VT, FF and CR: white space of the "C" locale, trimmed around names, addresses and cities.
inline constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

constexpr bool isBlank(char c) {
    return kBlanks.find(c) != std::string_view::npos;
}
constexpr bool isWhiteSpace(char c) {
    return kWhiteSpace.find(c) != std::string_view::npos;
}

// The text without any of `characters` at either end; a view into `text`.
constexpr std::string_view trimmed(std::string_view text, std::string_view characters = kWhiteSpace) {
    const std::size_t first = text.find_first_not_of(characters);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(characters) - first + 1);
}

}  // namespace pinforge
