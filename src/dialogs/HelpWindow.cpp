#include "dialogs/HelpWindow.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "dialogs/ProgramIcon.h"

namespace pinforge {

HelpWindow::HelpWindow()
    : m_browser(new QTextBrowser(this)),
      m_back(new QPushButton(QStringLiteral("&Zurück"), this)),
      m_forward(new QPushButton(QStringLiteral("&Vorwärts"), this)) {
    setWindowTitle(QStringLiteral("Hilfe – velquist®-Pinforge"));
    setWindowIcon(programIcon());
    // Pages on the web open in the desktop's browser; the help's own pages stay here.
    m_browser->setOpenExternalLinks(true);
    m_browser->setAccessibleName(QStringLiteral("Hilfetext"));
    auto* close = new QPushButton(QStringLiteral("&Schließen"), this);
    m_back->setObjectName(QStringLiteral("backButton"));
    m_forward->setObjectName(QStringLiteral("forwardButton"));
    close->setObjectName(QStringLiteral("closeButton"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_back);
    buttons->addWidget(m_forward);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_browser);
    layout->addLayout(buttons);

    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    connect(m_back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = m_browser->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("Hilfe – velquist®-Pinforge") : title);
    });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    resize(720, 640);
}

void HelpWindow::showPage(const QString& file) {
    m_browser->setSource(QUrl::fromLocalFile(file));
    show();
    raise();
    activateWindow();
}

}  // namespace pinforge
