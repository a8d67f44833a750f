#include "cli/CliContext.h"

#include <cstdio>

#include "platform/Cp1252.h"

namespace pinforge::cli {
namespace {

constexpr long kDefaultWaitSeconds = 10;

}  // namespace

void CliContext::begin() {
    locations = Locations::find(given, environment);
    ftpOptions = CurlFtpClient::optionsFrom(environment);
    desktop = CliDesktop(CliDesktop::Options{answerYes, false, locations});
    lockWaiting.giveUpAfter =
        std::chrono::seconds(environment.seconds("PINFORGE_SETTINGS_WAIT_SECONDS", kDefaultWaitSeconds));
    lockWaiting.notice = [](const std::string& text) {
        std::fprintf(stderr, "%s\n", cp1252ToUtf8(text).c_str());
        std::fflush(stderr);
    };
}

SettingsStore* CliContext::openStore(StoreAccess access, WhenDamaged whenDamaged) {
    if (m_store) return m_store.get();
    StoreOpening opened =
        SettingsStore::open(SettingsLocation::of(locations, environment), access, lockWaiting);
    if (!opened.message.empty()) std::fprintf(stderr, "%s\n", cp1252ToUtf8(opened.message).c_str());
    const bool usable = opened.outcome == OpenOutcome::Read ||
                        (opened.outcome == OpenOutcome::Damaged && whenDamaged == WhenDamaged::GoOn);
    if (!usable) return nullptr;
    m_store = std::move(opened.store);
    return m_store.get();
}

bool CliContext::saveStore() {
    const SaveResult result = m_store ? m_store->save() : SaveResult{false, {}};
    if (!result.ok) std::fprintf(stderr, "%s\n", cp1252ToUtf8(result.error).c_str());
    return result.ok;
}

int CliContext::fail(const std::string& utf8Message) {
    std::fprintf(stderr, "%s\n", utf8Message.c_str());
    return kExitFailed;
}

}  // namespace pinforge::cli
