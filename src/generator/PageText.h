#pragma once
// The page while its variables are replaced: a list of pieces of the texts it is made of (the main
// template and every inserted value), so that no step copies the page. Each text is searched for "$" once,
// the first time a step looks into it, and a step then tries its variable only at those places; a match may
// run on across the end of a piece into the next. The finished page is written in one piece at the end.
//
// A step works exactly as a pass over the whole text would: every occurrence, left to right, is replaced;
// what the step inserts is not searched again by that step, but by every later one.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace pinforge {

class PageText {
public:
    explicit PageText(std::string text);

    // Replaces every occurrence of `variable` (which starts with "$") by a copy of `value`.
    void replace(std::string_view variable, std::string_view value);
    // The same without a copy, for large values: `value` must stay unchanged until text() is called.
    void replaceWithKept(std::string_view variable, const std::string& value);

    std::size_t size() const;
    // The finished page.
    std::string text() const;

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

    void replaceBy(std::string_view variable, const Source& value);
    // Whether `variable` starts at offset `at` of piece `piece`; if so, where the match ends.
    bool matchesAt(std::size_t piece, std::size_t at, std::string_view variable, std::size_t& endPiece,
                   std::size_t& endAt) const;

    std::deque<Source> m_sources;  // never move, so pieces may point at them
    std::vector<Piece> m_pieces;
};

}  // namespace pinforge
