#pragma once
// The settings file as the window program uses it: opened for writing at start-up, so the store holds the
// settings folder's lock for the whole run (a command line that wants to write waits its turn), and
// written when the window has closed. Whatever the file's state, the user is told before the window
// opens; the window then starts on what could be read.

#include <memory>

#include "platform/Desktop.h"
#include "settings/SettingsStore.h"

namespace pinforge {

// Opens the store for the window's run. A file that could not be read (completely) is said with
// `desktop` (a damaged one as a warning, one that cannot be read at all as an error); while another
// program has its turn, a busy box without buttons says so and goes when the turn comes. Null when the lock
// could not be had: that, too, has been said.
std::unique_ptr<SettingsStore> openWindowSettings(const SettingsLocation& location, Desktop& desktop,
                                                  const SettingsLock::Waiting& waiting = {});

// Writes the settings file at the end of the run; a failure is shown with its reason and may be tried
// again, unless trying again cannot help (the store refuses to save this run). False when the file was
// not written.
bool saveWindowSettings(SettingsStore& store, Desktop& desktop);

}  // namespace pinforge
