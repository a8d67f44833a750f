#include "dialogs/ProgramIcon.h"

// The resources live in a static library, so they are registered by hand before first use; outside any
// namespace, as the macro requires.
static void registerResources() {
    Q_INIT_RESOURCE(resources);
}

namespace pinforge {

QIcon programIcon() {
    static const bool registered = (registerResources(), true);
    (void)registered;
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/velquist-pinforge-%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace pinforge
