#pragma once
// How the dialogs read a number typed into an edit field, and the messages they show when it fails; used
// by the main dialog (width, height) and the marker editor. Rules: only the first 31 characters count;
// blanks and tabs may stand before and after the number, and a leading plus sign; anything else after it
// fails; a text that reads as zero must begin with the digit "0" (so an empty field fails, and so does
// ".0"); the decimal separator is the point. Never depends on the locale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pinforge {

inline constexpr std::string_view kNotAnIntegerMessage = "Geben Sie bitte eine ganze Zahl ein.";
inline constexpr std::string_view kNotAnUnsignedMessage = "Geben Sie bitte eine positive ganze Zahl ein.";
inline constexpr std::string_view kNotANumberMessage = "Geben Sie bitte eine Zahl ein.";

// An unsigned integer (a leading minus fails). Values too large for 64 bits read as its maximum, so they
// fail any range check rather than wrapping.
std::optional<std::uint64_t> parseUnsignedField(std::string_view text);
// A signed integer; values beyond 64 bits read as the nearest limit.
std::optional<std::int64_t> parseSignedField(std::string_view text);
// A finite real number.
std::optional<double> parseRealField(std::string_view text);

enum class NumberKind { Unsigned, Signed, Real };

// Whether a text that failed to read is only the start of a number of that kind, one that a further
// digit makes valid ("-" or "+" for a signed integer, "." or "-." for a real number, after blanks). The
// dialogs then leave the cursor at its end instead of selecting the text, so that the digit the user
// types next completes the number instead of replacing it: "-3" and ".5" can be typed key by key.
bool beginsNumber(std::string_view text, NumberKind kind);

// A real number as a field shows it: the shortest form with at most 15 significant digits (0.5, 1, 0.25).
std::string formatRealField(double value);

// "Geben Sie bitte eine ganze Zahl zwischen <low> und <high> ein."
std::string integerRangeMessage(std::int64_t low, std::int64_t high);
// "Geben Sie bitte eine Zahl zwischen <low> und <high> ein.", bounds in the shortest form with at most
// 15 significant digits.
std::string realRangeMessage(double low, double high);

}  // namespace pinforge
