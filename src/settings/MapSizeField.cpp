#include "settings/MapSizeField.h"

#include "markers/NumberField.h"

namespace pinforge {

std::optional<std::uint32_t> takeMapSize(std::string_view text, Desktop& desktop) {
    const std::optional<std::uint64_t> value = parseUnsignedField(text);
    if (!value) {
        desktop.showMessage(kNotAnUnsignedMessage, MessageIcon::Exclamation);
        return std::nullopt;
    }
    if (*value > kMaxMapSize) {
        desktop.showMessage(integerRangeMessage(0, kMaxMapSize), MessageIcon::Exclamation);
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(*value);
}

}  // namespace pinforge
