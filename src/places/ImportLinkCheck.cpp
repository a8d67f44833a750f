#include "places/ImportLinkCheck.h"

#include <algorithm>

#include "platform/AsciiFold.h"
#include "platform/Cp1252Literal.h"

namespace pinforge {

std::int32_t ImportLinkCheck::offer(const char* fieldName, bool linked, bool last) {
    if (!linked) {
        m_desktop.showMessage("Bitte verknüpfen Sie zuerst die Datenfelder!"_cp1252,
                              MessageIcon::Exclamation);
        m_linked.clear();
        m_rejected = true;
        return 0;
    }
    m_linked.emplace_back(fieldName ? fieldName : "");
    if (!last) return 1;
    if (isLinked("LATLNG") || isLinked("CITY")) return 1;
    m_desktop.showMessage(
        "Es muß mindestens das Datenfeld 'LATLNG' oder das Datenfeld 'CITY' verknüpft werden!"_cp1252,
        MessageIcon::Exclamation);
    m_linked.clear();
    m_rejected = true;
    return 0;
}

bool ImportLinkCheck::isLinked(std::string_view markerField) const {
    return std::any_of(m_linked.begin(), m_linked.end(),
                       [&](const std::string& name) { return equalsIgnoreAsciiCase(name, markerField); });
}

std::int32_t ImportLinkCheck::callback(void* context, const char* fieldName, std::int32_t linked,
                                       std::int32_t last) {
    if (!context) return 0;
    // Called from inside the library: nothing may be thrown back through it.
    try {
        return static_cast<ImportLinkCheck*>(context)->offer(fieldName, linked != 0, last != 0);
    } catch (...) {
        return 0;
    }
}

}  // namespace pinforge
