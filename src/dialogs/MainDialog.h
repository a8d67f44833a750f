#pragma once
// The program's main window. For now a bare window with the program's caption.

#include <QDialog>

namespace pinforge {

class MainDialog : public QDialog {
    Q_OBJECT
public:
    explicit MainDialog(QWidget* parent = nullptr);
};

}  // namespace pinforge
