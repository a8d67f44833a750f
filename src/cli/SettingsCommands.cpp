// pinforge-cli settings dump [FILE] / settings load FILE: the whole store as JSON lines, one
// {"section","key","value"} object a line, in store order, UTF-8. Every byte a value can hold survives the
// round trip (see platform/Cp1252.h).

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "cli/Commands.h"
#include "cli/SettingsDumpFormat.h"
#include "platform/Cp1252.h"
#include "platform/SystemErrorText.h"

namespace pinforge::cli {
namespace {

// The dump holds every value, FTP passwords included (it must, to be the exact inverse of `settings load`),
// so a dump file is created for its owner alone, and an existing one is narrowed to that before it is filled.
std::FILE* openDumpFile(const std::string& target) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 077) != 0 &&
        ::fchmod(fd, 0600) != 0) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file) ::close(fd);
    return file;
}

int dumpStore(CliContext& context, const std::string& target) {
    // First the store: a settings file that cannot be read ends the command before anything is written.
    const SettingsStore* opened = context.openStore(StoreAccess::Read);
    if (!opened) return kExitFailed;
    const SettingsStore& store = *opened;
    std::FILE* out = stdout;
    if (!target.empty()) {
        out = openDumpFile(target);
        if (!out)
            return context.fail("Die Datei \"" + target + "\" kann nicht geschrieben werden: " +
                                cp1252ToUtf8(systemErrorText(errno)) + ".");
    }
    bool ok = true;
    for (std::size_t i = 0; i < store.count() && ok; ++i) {
        const SettingsEntry& entry = store.entryAt(i);
        const std::string line = dumpLine(entry.section(), entry.key(), entry.value());
        ok = std::fwrite(line.data(), 1, line.size(), out) == line.size();
    }
    ok = std::fflush(out) == 0 && ok;
    if (out != stdout) ok = std::fclose(out) == 0 && ok;
    if (!ok)
        return context.fail("Die Einstellungen konnten nicht vollst\u00E4ndig ausgegeben werden: " +
                            cp1252ToUtf8(systemErrorText(errno)) + ".");
    return kExitOk;
}

int loadStore(CliContext& context, const std::string& source) {
    std::ifstream in(source, std::ios::binary);
    if (!in)
        return context.fail("Die Datei \"" + source +
                            "\" kann nicht gelesen werden: " + cp1252ToUtf8(systemErrorText(errno)) + ".");
    const DumpReading reading = readDumpLines(in);
    if (reading.failedLine != 0)
        return context.fail(source + ", Zeile " + std::to_string(reading.failedLine) + ": " + reading.reason);
    if (in.bad()) return context.fail("Die Datei \"" + source + "\" kann nicht gelesen werden.");

    // The dump replaces everything, so a damaged file (kept in its copy) does not stop it.
    SettingsStore* opened = context.openStore(StoreAccess::Write, CliContext::WhenDamaged::GoOn);
    if (!opened) return kExitFailed;
    SettingsStore& store = *opened;
    if (!store.hasFile()) return context.fail("Es gibt keinen Ordner für die Einstellungsdatei.");
    store.replaceAll(reading.entries);
    const SaveResult saved = store.save(/*force=*/true);
    if (!saved.ok) return context.fail(cp1252ToUtf8(saved.error));
    return kExitOk;
}

}  // namespace

void addSettingsCommands(CLI::App& app, CliContext& context, int& status) {
    CLI::App* settings =
        app.add_subcommand("settings", "Die Einstellungsdatei als JSON-Zeilen ausgeben oder laden");
    settings->require_subcommand(1);

    struct Paths {
        std::string dumpTarget, loadSource;
    };
    const auto paths = std::make_shared<Paths>();  // CLI11 writes into it during parsing
    CLI::App* dump = settings->add_subcommand("dump", "Alle Einträge ausgeben, ein JSON-Objekt je Zeile");
    dump->add_option("FILE", paths->dumpTarget, "Zieldatei (ohne: Standardausgabe)");
    dump->callback([&, paths] { status = dumpStore(context, paths->dumpTarget); });

    CLI::App* load =
        settings->add_subcommand("load", "Den Speicher durch eine solche Ausgabe ersetzen und schreiben");
    load->add_option("FILE", paths->loadSource, "JSON-Zeilen-Datei")->required();
    load->callback([&, paths] { status = loadStore(context, paths->loadSource); });
}

}  // namespace pinforge::cli
