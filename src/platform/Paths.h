#pragma once
// Where the program's files live. Paths are kept as Windows-1252 byte strings like all text of the core;
// the folder separator is '/'.
//
//   programFolder()   the folder of the running program (templates, sample settings, city indexes, help),
//                     overridden by PINFORGE_PROGRAM_DIR
//   settingsFolder()  $XDG_CONFIG_HOME/velquist-pinforge/ (default ~/.config/velquist-pinforge/),
//                     overridden by PINFORGE_SETTINGS_DIR; empty when no home folder is known
// Both end with the separator.

#include <string>
#include <string_view>

namespace pinforge {

inline constexpr char kPathSeparator = '/';

std::string programFolder();
std::string settingsFolder();

// The text with its trailing separators replaced by exactly one; an empty text stays empty.
std::string withTrailingBackslash(std::string_view path);

// The part after the last separator ('/' or '\'); the whole text when there is none.
std::string fileNamePart(std::string_view path);

// The shipped HTML help page for a context id: programFolder() + "help/" + id + ".html".
std::string helpPagePath(int contextId);

}  // namespace pinforge
