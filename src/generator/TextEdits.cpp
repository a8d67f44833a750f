#include "generator/TextEdits.h"

namespace pinforge {

std::size_t replaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::string scratch;
    return replaceAll(text, from, to, scratch);
}

std::size_t replaceAll(std::string& text, std::string_view from, std::string_view to, std::string& scratch) {
    if (from.empty()) return 0;
    std::size_t found = text.find(from);
    if (found == std::string::npos) return 0;

    std::string& out = scratch;
    out.clear();
    // Room for one replacement; a variable that occurs again grows the buffer geometrically.
    out.reserve(to.size() > from.size() ? text.size() + (to.size() - from.size()) : text.size());
    std::size_t copied = 0;
    std::size_t count = 0;
    while (found != std::string::npos) {
        out.append(text, copied, found - copied);
        out.append(to);
        copied = found + from.size();
        ++count;
        found = text.find(from, copied);
    }
    out.append(text, copied, std::string::npos);
    text.swap(out);
    return count;
}

std::string removeCharacters(std::string_view text, std::string_view characters) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        if (characters.find(c) == std::string_view::npos) out += c;
    return out;
}

std::string replaceCharacter(std::string_view text, char from, char to) {
    std::string out(text);
    for (char& c : out)
        if (c == from) c = to;
    return out;
}

bool containsControlCharacter(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
    return false;
}

}  // namespace pinforge
