#pragma once
// The German text of a system error number, for messages that name why a file or folder could not be used.
// strerror follows the process locale and would put English texts into German messages, so the program
// keeps its own table of the causes a user meets (no space, read-only, no permission, not found, a folder
// in the way, an I/O error, ...); any other number reads "Fehler <number>".

#include <string>

namespace pinforge {

// Windows-1252, without a full stop: "Kein Speicherplatz mehr auf dem Datenträger".
std::string systemErrorText(int errorNumber);

}  // namespace pinforge
