#pragma once
// The application icon in every size that ships, from the program's resources.

#include <QIcon>

namespace pinforge {

QIcon programIcon();

}  // namespace pinforge
