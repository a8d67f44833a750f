#pragma once
// The longest text the settings file can hold. Each section, key and value is stored with a 32-bit signed
// length, so a text of 2 GiB (2^31 bytes) or more can be neither written nor read back. Every place where
// texts enter the store from outside refuses a longer one with a German message (the database import, the
// command line's `settings load`, the window before it takes a configuration into the store), and a save
// refuses to write a file that would hold one, so the file on disk is never one that cannot be read.
//
// The checks take the limit as a parameter so that tests can show them at work without gigabytes of text.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "markers/MarkerRecord.h"
#include "settings/MapConfiguration.h"

namespace pinforge {

inline constexpr std::size_t kMaxStoredText = 0x7FFFFFFF;  // 2 GiB - 1 byte

// "Der Wert von ITEM3_CLICK_DESCRIPTION ist zu lang: ..." (Windows-1252); `name` says which text.
std::string textTooLongMessage(std::string_view name);

// The message for the first of section, key and value that is longer than limit; nothing when all fit.
std::optional<std::string> checkEntryLengths(std::string_view section, std::string_view key,
                                             std::string_view value, std::size_t limit = kMaxStoredText);

// The message for the first text of the marker that is too long, naming its key ("ITEM<number>_LABEL...").
std::optional<std::string> checkMarkerLengths(const MarkerRecord& marker, std::size_t number,
                                              std::size_t limit = kMaxStoredText);

// For the window, before it saves the configuration into the store (the main dialog when it takes the
// page settings, the marker editor when it takes a marker): the message for the first text of the page
// settings or of the markers that is too long; nothing when all fit.
std::optional<std::string> checkConfigurationLengths(const MapConfiguration& map,
                                                     std::span<const MarkerRecord> markers,
                                                     std::size_t limit = kMaxStoredText);

}  // namespace pinforge
