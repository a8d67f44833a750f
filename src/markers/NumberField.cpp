#include "markers/NumberField.h"

#include <charconv>
#include <limits>
#include <system_error>

#include "platform/TextTrim.h"

namespace pinforge {
namespace {

constexpr std::size_t kReadLimit = 31;

// The field's text as the dialogs read it: at most 31 characters, blanks and tabs trimmed.
std::string_view fieldText(std::string_view text) {
    return trimmed(text.substr(0, kReadLimit), kBlanks);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits only, saturating at `limit`. False when there is no digit or anything else.
bool readDigits(std::string_view digits, std::uint64_t limit, std::uint64_t& value) {
    if (digits.empty()) return false;
    value = 0;
    for (const char c : digits) {
        if (!isDigit(c)) return false;
        const auto d = static_cast<std::uint64_t>(c - '0');
        value = value > (limit - d) / 10 ? limit : value * 10 + d;
    }
    return true;
}

}  // namespace

std::optional<std::uint64_t> parseUnsignedField(std::string_view text) {
    text = fieldText(text);
    const bool startsWithZero = !text.empty() && text.front() == '0';
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::uint64_t value = 0;
    if (!readDigits(text, std::numeric_limits<std::uint64_t>::max(), value)) return std::nullopt;
    if (value == 0 && !startsWithZero) return std::nullopt;
    return value;
}

std::optional<std::int64_t> parseSignedField(std::string_view text) {
    text = fieldText(text);
    const bool startsWithZero = !text.empty() && text.front() == '0';
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
    std::uint64_t magnitude = 0;
    if (!readDigits(text, limit, magnitude)) return std::nullopt;
    if (magnitude == 0 && !startsWithZero) return std::nullopt;
    if (!negative) return static_cast<std::int64_t>(magnitude);
    return magnitude == (std::uint64_t{1} << 63) ? std::numeric_limits<std::int64_t>::min()
                                                 : -static_cast<std::int64_t>(magnitude);
}

std::optional<double> parseRealField(std::string_view text) {
    text = fieldText(text);
    const bool startsWithZero = !text.empty() && text.front() == '0';
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // Only plain decimal notation: no "inf", "nan" or hexadecimal forms.
    const std::size_t first = !text.empty() && text.front() == '-' ? 1 : 0;
    if (text.size() <= first || !(isDigit(text[first]) || text[first] == '.')) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (value == 0 && !startsWithZero) return std::nullopt;
    return value;
}

std::string integerRangeMessage(std::int64_t low, std::int64_t high) {
    return "Geben Sie bitte eine ganze Zahl zwischen " + std::to_string(low) + " und " +
           std::to_string(high) + " ein.";
}

bool beginsNumber(std::string_view text, NumberKind kind) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    if (text.size() > kReadLimit) return false;
    if (!text.empty() && (text.front() == '+' || (text.front() == '-' && kind != NumberKind::Unsigned)))
        text.remove_prefix(1);
    else if (kind != NumberKind::Real || text != ".")
        return false;
    return text.empty() || (kind == NumberKind::Real && text == ".");
}

std::string formatRealField(double value) {
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::string(buffer, result.ptr);
}

std::string realRangeMessage(double low, double high) {
    return "Geben Sie bitte eine Zahl zwischen " + formatRealField(low) + " und " + formatRealField(high) +
           " ein.";
}

}  // namespace pinforge
