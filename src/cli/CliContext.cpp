#include "cli/CliContext.h"

#include <cstdio>

#include "platform/Cp1252.h"

namespace pinforge::cli {

void CliContext::begin() {
    locations = Locations::find(given, environment);
    ftpOptions = CurlFtpClient::optionsFrom(environment);
    desktop = CliDesktop(CliDesktop::Options{answerYes, false, locations});
}

SettingsStore& CliContext::store() {
    if (!m_store) m_store = SettingsStore::open(SettingsLocation::of(locations, environment));
    return *m_store;
}

bool CliContext::saveStore() {
    const SaveResult result = store().save();
    if (!result.ok) std::fprintf(stderr, "%s\n", cp1252ToUtf8(result.error).c_str());
    return result.ok;
}

int CliContext::fail(const std::string& utf8Message) {
    std::fprintf(stderr, "%s\n", utf8Message.c_str());
    return kExitFailed;
}

}  // namespace pinforge::cli
