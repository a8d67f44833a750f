#pragma once
// The window that shows the shipped HTML help: one page per context id, links between the pages followed
// inside the window, "Zurück" and "Vorwärts" through the pages seen; Escape or "Schließen" closes it. It
// stands beside the program's other windows (it has no parent), so it stays usable while a modal dialog is
// open.

#include <QWidget>

class QTextBrowser;
class QPushButton;

namespace pinforge {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    HelpWindow();

    // Shows the page file and brings the window to the front.
    void showPage(const QString& file);
    QTextBrowser* browser() const { return m_browser; }

private:
    QTextBrowser* m_browser;
    QPushButton* m_back;
    QPushButton* m_forward;
};

}  // namespace pinforge
