#pragma once
// The page while its variables are replaced: a list of pieces of the texts it is made of (the main
// template and every inserted value), so that no step copies the page. Each text is searched for "$" once,
// the first time a step looks into it, and a step then tries its variable only at those places; a match may
// run on across the end of a piece into the next. The finished page is never put together unless asked
// for: it is written from its pieces.
//
// A step works exactly as a pass over the whole text would: every occurrence, left to right, is replaced;
// what the step inserts is not searched again by that step, but by every later one.

#include <cstddef>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pinforge {

class PageText {
public:
    PageText() = default;
    explicit PageText(std::string text);
    // Moves keep every piece where it is.
    PageText(PageText&&) = default;
    PageText& operator=(PageText&&) = default;

    // Replaces every occurrence of `variable` (which starts with "$") by a copy of `value`.
    void replace(std::string_view variable, std::string_view value);
    // The same for a large value given in parts that follow one another, taken over without a copy.
    void replaceWithParts(std::string_view variable, std::vector<std::string> parts);

    std::size_t size() const;
    // The finished page, put together.
    std::string text() const;
    // The finished page as the consecutive stretches of text it is made of; valid while the page is.
    std::vector<std::string_view> pieces() const;

private:
    struct Source {
        std::string owned;
        std::string_view text;
        mutable std::vector<std::size_t> dollars;  // where "$" stands in text, found on first use
        mutable bool searched = false;
        const std::vector<std::size_t>& dollarPlaces() const;
    };
    struct Piece {
        const Source* source;
        std::size_t begin, end;
    };

    void replaceBy(std::string_view variable, std::span<const Source* const> value);
    // Whether `variable` starts at offset `at` of piece `piece`; if so, where the match ends.
    bool matchesAt(std::size_t piece, std::size_t at, std::string_view variable, std::size_t& endPiece,
                   std::size_t& endAt) const;

    std::deque<Source> m_sources;  // never move, so pieces may point at them
    std::vector<Piece> m_pieces;
};

}  // namespace pinforge
