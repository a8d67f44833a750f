#include "cli/CliContext.h"

#include <cstdio>

#include "platform/Cp1252.h"

namespace pinforge::cli {
namespace {

constexpr long kDefaultWaitSeconds = 10;

}  // namespace

void say(const std::string& utf8Line) {
    (void)std::fprintf(stderr, "%s\n", utf8Line.c_str());
    (void)std::fflush(stderr);
}

void CliContext::begin() {
    locations = Locations::find(given, environment);
    ftpOptions = CurlFtpClient::optionsFrom(environment);
    desktop = CliDesktop(CliDesktop::Options{answerYes, false, locations});
    lockWaiting.giveUpAfter =
        std::chrono::seconds(environment.seconds("PINFORGE_SETTINGS_WAIT_SECONDS", kDefaultWaitSeconds));
    lockWaiting.notice = [](const std::string& text) { say(cp1252ToUtf8(text)); };
}

SettingsStore* CliContext::openStore(StoreAccess access, WhenDamaged whenDamaged) {
    if (m_store) return m_store.get();
    StoreOpening opened =
        SettingsStore::open(SettingsLocation::of(locations, environment), access, lockWaiting);
    if (!opened.message.empty()) say(cp1252ToUtf8(opened.message));
    const bool usable = opened.outcome == OpenOutcome::Read ||
                        (opened.outcome == OpenOutcome::Damaged && whenDamaged == WhenDamaged::GoOn);
    if (!usable) return nullptr;
    m_store = std::move(opened.store);
    return m_store.get();
}

bool CliContext::saveStore() {
    const SaveResult result = m_store ? m_store->save() : SaveResult{false, {}};
    if (!result.ok) say(cp1252ToUtf8(result.error));
    return result.ok;
}

int CliContext::fail(const std::string& utf8Message) {
    say(utf8Message);
    return kExitFailed;
}

}  // namespace pinforge::cli
