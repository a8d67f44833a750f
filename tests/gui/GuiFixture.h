#pragma once
// What every dialog test starts from: a temporary settings folder with no settings file (and no sample to
// copy), the program folder of the build (templates, help), the program-wide objects of the window program
// on a recording Desktop, and helpers to drive modal dialogs and find controls by their form names.

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "dialogs/Application.h"
#include "markers/MarkerList.h"
#include "places/CountryIndexTable.h"
#include "places/RecordDbBridge.h"
#include "platform/Locations.h"
#include "settings/SettingsStore.h"
#include "support/RecordingDesktop.h"

namespace pinforge::testing {

class GuiFixture {
public:
    // `sample`: the sample settings file that stands in on this first run; none by default.
    explicit GuiFixture(std::string sample = std::string()) {
        locations.programFolder = PINFORGE_BUILD_PROGRAM_DIR "/";
        locations.libraryFolder = locations.programFolder;
        locations.settingsFolder = settingsFolder.path();
        store = SettingsStore::open(SettingsLocation{settingsFolder.path(), std::move(sample)},
                                    StoreAccess::Write)
                    .store;
        app = std::make_unique<Application>(
            Application{locations, *store, markers, countryIndexes, recordDb, desktop});
    }

    // A stored list of configuration names with the one selected last.
    void storeList(const std::vector<std::string>& names, const std::string& defaultName) {
        store->setNumber("MAIN", "NUM_CONFIGS", 0, static_cast<double>(names.size()));
        for (std::size_t i = 0; i < names.size(); ++i)
            store->set("MAIN", "CONFIG_NAME_" + std::to_string(i), names[i]);
        store->set("MAIN", "DEFAULT_CONFIG", defaultName);
    }
    std::string stored(std::string_view section, std::string_view key) const {
        const SettingsEntry* entry = store->find(section, key);
        return entry ? std::string(entry->value()) : "<missing>";
    }

    TempFolder settingsFolder;
    Locations locations;
    std::unique_ptr<SettingsStore> store;
    MarkerList markers;
    CountryIndexTable countryIndexes;
    RecordDbBridge recordDb;
    RecordingDesktop desktop;
    std::unique_ptr<Application> app;
};

// The child widget of a form by its object name; fails the test when there is none.
template <typename Widget>
Widget* control(QWidget* form, const char* name) {
    Widget* widget = form->findChild<Widget*>(QString::fromLatin1(name));
    if (!widget) qFatal("no control %s", name);
    return widget;
}

// Runs `act` on the dialog of type Dialog once it is the active modal window (the caller then starts the
// modal run). The action closes the dialog; if it does not, the dialog is closed after it.
template <typename Dialog>
void whenModal(std::function<void(Dialog&)> act) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        poll->stop();
        poll->deleteLater();
        act(*dialog);
        // A check that failed inside `act` returned early: the dialog is closed here, so the test fails
        // instead of waiting forever.
        if (dialog->isVisible()) QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    });
    poll->start();
}

// Clicks a button where its caption begins: a check box or radio button wider than its caption takes
// clicks only on the indicator and the caption.
inline void click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
}

// Types the text key by key, as a user would (QTest::keyClicks takes ASCII only).
inline void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, static_cast<char>(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Where the screenshots of the dialogs go (the build folder).
inline QString screenshotPath(const QString& name) {
    QDir().mkpath(QStringLiteral(PINFORGE_SCREENSHOT_DIR));
    return QStringLiteral(PINFORGE_SCREENSHOT_DIR "/") + name + QStringLiteral(".png");
}

}  // namespace pinforge::testing
