#include "markers/CoordinateRule.h"

#include <cstddef>

#include "platform/TextTrim.h"

namespace pinforge {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

void skipBlanks(std::string_view text, std::size_t& at) {
    while (at < text.size() && isBlank(text[at])) ++at;
}

// One signed decimal number starting at `at`; moves `at` past it. Accepts "12", "12.5", "12.", ".5".
// A whole part of two or more digits must not start with 0: script reads "017" as octal and "07.5" as
// a syntax error, which would stop every statement after it.
bool readNumber(std::string_view text, std::size_t& at) {
    skipBlanks(text, at);
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        ++at;
        skipBlanks(text, at);
    }
    const std::size_t wholeStart = at;
    while (at < text.size() && isDigit(text[at])) ++at;
    const std::size_t wholeDigits = at - wholeStart;
    if (wholeDigits > 1 && text[wholeStart] == '0') return false;
    std::size_t fractionDigits = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        const std::size_t fractionStart = at;
        while (at < text.size() && isDigit(text[at])) ++at;
        fractionDigits = at - fractionStart;
    }
    if (wholeDigits == 0 && fractionDigits == 0) return false;
    skipBlanks(text, at);
    return true;
}

}  // namespace

bool isValidCoordinate(std::string_view text) {
    std::size_t at = 0;
    if (!readNumber(text, at)) return false;
    if (at >= text.size() || text[at] != ',') return false;
    ++at;
    if (!readNumber(text, at)) return false;
    return at == text.size();
}

}  // namespace pinforge
