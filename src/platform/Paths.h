#pragma once
// Where the program's files live. A path is the file system's own bytes (UTF-8 on this platform), not
// Windows-1252 text: where a path becomes a stored or shown text, or a stored text is opened as a file,
// pathToText and textToPath convert. The folder separator is '/'.
//
//   programFolder()   the folder of the program's data (templates, sample settings, city indexes, help):
//                     PINFORGE_PROGRAM_DIR when set; else the running program's own folder when the data
//                     lies beside it (the build tree); else the installed data folder, <bin>/../share/
//                     velquist-pinforge/ of an installed program
//   programLibraryFolder()  the folder of the program's own loadable libraries (the record database
//                     library): the program folder, except for an installed program, whose libraries lie
//                     in <bin>/../lib/velquist-pinforge/
//   settingsFolder()  $XDG_CONFIG_HOME/velquist-pinforge/ (default ~/.config/velquist-pinforge/),
//                     overridden by PINFORGE_SETTINGS_DIR; empty when no home folder is known
// Both end with the separator.

#include <string>
#include <string_view>

namespace pinforge {

inline constexpr char kPathSeparator = '/';

std::string programFolder();
std::string programLibraryFolder();
std::string settingsFolder();

// The text with its trailing separators replaced by exactly one; an empty text stays empty.
std::string withTrailingBackslash(std::string_view path);

// The part after the last separator ('/' or '\'); the whole text when there is none.
std::string fileNamePart(std::string_view path);

// A path as Windows-1252 text (characters it cannot hold become '?'), and such a text as a path.
std::string pathToText(std::string_view path);
std::string textToPath(std::string_view text);

// The shipped HTML help page for a context id: programFolder() + "help/" + id + ".html".
std::string helpPagePath(int contextId);

}  // namespace pinforge
