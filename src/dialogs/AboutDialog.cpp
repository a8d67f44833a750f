#include "dialogs/AboutDialog.h"

#include "dialogs/ProgramIcon.h"
#include "dialogs/QtDesktop.h"
#include "platform/Version.h"
#include "ui_AboutDialog.h"

namespace pinforge {

AboutDialog::AboutDialog(Desktop& desktop, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::AboutDialog>()) {
    m_ui->setupUi(this);
    m_ui->iconLabel->setPixmap(programIcon().pixmap(QSize(64, 64)));
    m_ui->versionLabel->setText(QStringLiteral("<b>%1</b>").arg(toQString(kVersionLine).toHtmlEscaped()));
    connect(m_ui->attributionLabel, &QLabel::linkActivated, this,
            [&desktop](const QString& link) { (void)desktop.openUrl(fromQString(link)); });
}

AboutDialog::~AboutDialog() = default;

}  // namespace pinforge
