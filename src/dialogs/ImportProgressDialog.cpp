#include "dialogs/ImportProgressDialog.h"

#include <QLocale>
#include <algorithm>

namespace pinforge {
namespace {

QString importLabel(std::uint64_t done, std::uint64_t total) {
    const QLocale german(QLocale::German);
    return QStringLiteral("Die Datensätze werden importiert ...\nDatensatz %1 von %2")
        .arg(german.toString(static_cast<qulonglong>(std::min(done + 1, total))),
             german.toString(static_cast<qulonglong>(total)));
}

}  // namespace

ImportProgressDialog::ImportProgressDialog(QWidget* window) : m_progress(window, importLabel) {}

}  // namespace pinforge
