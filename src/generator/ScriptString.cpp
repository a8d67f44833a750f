#include "generator/ScriptString.h"

namespace pinforge {

std::string escapeForScriptString(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '/' && i > 0 && text[i - 1] == '<') {
            out += "\\/";
        } else if (c == '!' && i > 0 && text[i - 1] == '<' && text.substr(i + 1, 2) == "--") {
            // "<!--" followed by "<script" would keep the page's own end tag from closing the script.
            out += "\\!";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace pinforge
