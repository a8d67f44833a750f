#pragma once
// The about box ("Info über velquist®-Pinforge"): the application icon, the version line and where the map
// and place data come from. Its links open through the Desktop.

#include <QDialog>
#include <memory>

#include "platform/Desktop.h"

namespace Ui {
class AboutDialog;
}

namespace pinforge {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    // Requires: desktop outlives the dialog.
    AboutDialog(Desktop& desktop, QWidget* parent = nullptr);
    ~AboutDialog() override;

private:
    std::unique_ptr<Ui::AboutDialog> m_ui;
};

}  // namespace pinforge
