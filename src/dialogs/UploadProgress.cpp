#include "dialogs/UploadProgress.h"

#include <QLocale>

namespace pinforge {
namespace {

QString kilobytes(std::uint64_t bytes) {
    return QLocale(QLocale::German).toString(static_cast<double>(bytes) / 1024.0, 'f', 0) +
           QStringLiteral(" KB");
}

QString uploadLabel(std::uint64_t sent, std::uint64_t total) {
    if (total == 0) return QStringLiteral("Die Seite wird übertragen ...\nVerbindung zum FTP-Server");
    return QStringLiteral("Die Seite wird übertragen ...\n%1 von %2").arg(kilobytes(sent), kilobytes(total));
}

}  // namespace

UploadProgress::UploadProgress(QWidget* window) : m_progress(window, uploadLabel) {}

}  // namespace pinforge
