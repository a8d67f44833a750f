#pragma once
// The German words for the transfer library's common failures (no connection, no answer, login refused,
// an untrusted server, ...), so that the upload's and the geocoder's messages read in the language of the
// rest of the program, as the system's own error texts would on a German desktop. Failures without an entry
// keep the library's text.

#include <curl/curl.h>

#include <string_view>

namespace pinforge {

// Windows-1252; empty for a failure without German words of its own.
std::string_view transferErrorText(CURLcode code);

}  // namespace pinforge
