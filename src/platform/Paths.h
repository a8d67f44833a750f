#pragma once
// Path helpers. A path is the file system's own bytes (UTF-8 on this platform), not Windows-1252 text:
// where a path becomes a stored or shown text, or a stored text is opened as a file, pathToText and
// textToPath convert. The folder separator is '/'. Which folders a run uses is Locations' business; the
// running program's own layout below is its platform default.

#include <string>
#include <string_view>

namespace pinforge {

inline constexpr char kPathSeparator = '/';

// Where the data and the libraries of the running program lie, each ending with the separator:
//   data       the templates, the sample settings, the city indexes, the help pages: the running
//              program's own folder when the data lies beside it (the build tree); else the installed
//              data folder, <bin>/../share/velquist-pinforge/ of an installed program
//   libraries  the program's own loadable libraries (the record database library): the program's own
//              folder, except for an installed program, whose libraries lie in
//              <bin>/../lib/velquist-pinforge/
// Both are empty when the system cannot name the running program.
struct ProgramLayout {
    std::string data;
    std::string libraries;
};
ProgramLayout runningProgramLayout();

// The folder of the running program file, with the separator; empty when the system cannot say.
std::string runningProgramFolder();

// The text with its trailing separators replaced by exactly one; an empty text stays empty.
std::string withTrailingBackslash(std::string_view path);

// The part after the last separator ('/' or '\'); the whole text when there is none.
std::string fileNamePart(std::string_view path);

// A path as Windows-1252 text (characters it cannot hold become '?'), and such a text as a path.
std::string pathToText(std::string_view path);
std::string textToPath(std::string_view text);

}  // namespace pinforge
