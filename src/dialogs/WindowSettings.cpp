#include "dialogs/WindowSettings.h"

#include <QApplication>
#include <QProgressDialog>

#include "dialogs/QtDesktop.h"

namespace pinforge {

std::unique_ptr<SettingsStore> openWindowSettings(const SettingsLocation& location, Desktop& desktop,
                                                  const SettingsLock::Waiting& waiting) {
    // A busy bar without buttons: nothing can be chosen while the turn is awaited.
    std::unique_ptr<QProgressDialog> waitingBox;
    SettingsLock::Waiting saying = waiting;
    saying.notice = [&waitingBox, &waiting](const std::string& text) {
        waitingBox = std::make_unique<QProgressDialog>(toQString(text), QString(), 0, 0);
        waitingBox->setWindowTitle(toQString(kApplicationTitle));
        waitingBox->setObjectName(QStringLiteral("settingsWaitBox"));
        waitingBox->show();
        QApplication::processEvents();  // the wait blocks this thread: the box is painted now
        if (waiting.notice) waiting.notice(text);
    };
    saying.retrying = [&waitingBox] {
        if (waitingBox) QApplication::processEvents();
    };
    StoreOpening opened = SettingsStore::open(location, StoreAccess::Write, saying);
    waitingBox.reset();
    if (!opened.message.empty())
        desktop.showMessage(opened.message, opened.outcome == OpenOutcome::Damaged ? MessageIcon::Exclamation
                                                                                   : MessageIcon::Error);
    return std::move(opened.store);
}

bool saveWindowSettings(SettingsStore& store, Desktop& desktop) {
    for (;;) {
        const SaveResult saved = store.save();
        if (saved.ok) return true;
        if (!store.savesAllowed()) {
            desktop.showMessage(saved.error, MessageIcon::Error);
            return false;
        }
        const std::string question =
            "Die Einstellungen konnten nicht gespeichert werden.\n" + saved.error + "\n\nNochmals versuchen?";
        if (!desktop.askYesNo(question, MessageIcon::Error)) return false;
    }
}

}  // namespace pinforge
