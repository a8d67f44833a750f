#include "generator/PageText.h"

#include <algorithm>
#include <cstring>

namespace pinforge {

const std::vector<std::size_t>& PageText::Source::dollarPlaces() const {
    if (!searched) {
        searched = true;
        for (const char *at = text.data(), *end = text.data() + text.size();
             (at = static_cast<const char*>(std::memchr(at, '$', static_cast<std::size_t>(end - at)))); ++at)
            dollars.push_back(static_cast<std::size_t>(at - text.data()));
    }
    return dollars;
}

PageText::PageText(std::string text) {
    Source& source = m_sources.emplace_back();
    source.owned = std::move(text);
    source.text = source.owned;
    if (!source.text.empty()) m_pieces.push_back({&source, 0, source.text.size()});
}

void PageText::replace(std::string_view variable, std::string_view value) {
    Source& source = m_sources.emplace_back();
    source.owned = value;
    source.text = source.owned;
    const Source* const inserted[] = {&source};
    replaceBy(variable, inserted);
}

void PageText::replaceWithParts(std::string_view variable, std::vector<std::string> parts) {
    std::vector<const Source*> value;
    value.reserve(parts.size());
    for (std::string& part : parts) {
        Source& source = m_sources.emplace_back();
        source.owned = std::move(part);
        source.text = source.owned;
        value.push_back(&source);
    }
    replaceBy(variable, value);
}

bool PageText::matchesAt(std::size_t piece, std::size_t at, std::string_view variable, std::size_t& endPiece,
                         std::size_t& endAt) const {
    while (true) {
        const Piece& p = m_pieces[piece];
        const std::size_t n = std::min(variable.size(), p.end - at);
        if (std::memcmp(p.source->text.data() + at, variable.data(), n) != 0) return false;
        variable.remove_prefix(n);
        if (variable.empty()) {
            endPiece = piece;
            endAt = at + n;
            return true;
        }
        if (++piece == m_pieces.size()) return false;
        at = m_pieces[piece].begin;
    }
}

void PageText::replaceBy(std::string_view variable, std::span<const Source* const> value) {
    if (variable.empty() || variable.front() != '$') return;  // every page variable starts with "$"
    std::vector<Piece> out;
    bool replaced = false;
    const auto keep = [&out](const Source* source, std::size_t begin, std::size_t end) {
        if (begin < end) out.push_back({source, begin, end});
    };
    std::size_t piece = 0, at = m_pieces.empty() ? 0 : m_pieces[0].begin;
    while (piece < m_pieces.size()) {
        const Piece& p = m_pieces[piece];
        const std::vector<std::size_t>& dollars = p.source->dollarPlaces();
        bool matched = false;
        for (auto d = std::lower_bound(dollars.begin(), dollars.end(), at); d != dollars.end() && *d < p.end;
             ++d) {
            std::size_t endPiece = 0, endAt = 0;
            if (!matchesAt(piece, *d, variable, endPiece, endAt)) continue;
            keep(p.source, at, *d);
            for (const Source* part : value) keep(part, 0, part->text.size());
            piece = endPiece;
            at = endAt;
            matched = replaced = true;
            break;
        }
        if (matched) continue;
        keep(p.source, at, p.end);
        if (++piece < m_pieces.size()) at = m_pieces[piece].begin;
    }
    if (replaced) m_pieces = std::move(out);
}

std::size_t PageText::size() const {
    std::size_t size = 0;
    for (const Piece& p : m_pieces) size += p.end - p.begin;
    return size;
}

std::vector<std::string_view> PageText::pieces() const {
    std::vector<std::string_view> pieces;
    pieces.reserve(m_pieces.size());
    for (const Piece& p : m_pieces) pieces.push_back(p.source->text.substr(p.begin, p.end - p.begin));
    return pieces;
}

std::string PageText::text() const {
    std::string page;
    page.reserve(size());
    for (const Piece& p : m_pieces) page.append(p.source->text.substr(p.begin, p.end - p.begin));
    return page;
}

}  // namespace pinforge
