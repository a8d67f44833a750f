#pragma once
// The configuration manager ("Einstellungen verwalten"): creates, copies, renames and deletes the named
// configurations. It binds its controls to a ConfigurationList on the main window's working copy, so every
// selection loads that configuration into the main window at once. Closing, however it happens, writes the
// list and removes the sections of names no longer listed; the main window refills its own list afterwards.

#include <QDialog>
#include <memory>

#include "platform/Desktop.h"
#include "settings/ConfigurationList.h"

namespace Ui {
class ConfigManagerDialog;
}

namespace pinforge {

class MainDialog;

class ConfigManagerDialog : public QDialog {
    Q_OBJECT
public:
    // Requires: main and desktop outlive the dialog. The dialog is a child of main.
    ConfigManagerDialog(MainDialog& main, Desktop& desktop);
    ~ConfigManagerDialog() override;

    const ConfigurationList& list() const { return m_list; }

public slots:
    void done(int result) override;

protected:
    // Enter in "Titel:" renames to the typed name (instead of closing the dialog and dropping it).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows the list's names, its selection and the name field.
    void showList();
    void run(void (ConfigurationList::*operation)());

    std::unique_ptr<Ui::ConfigManagerDialog> m_ui;
    Desktop& m_desktop;
    ConfigurationList m_list;
    bool m_closed = false;
};

}  // namespace pinforge
