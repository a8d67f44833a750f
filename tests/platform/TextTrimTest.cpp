#include "platform/TextTrim.h"

#include <gtest/gtest.h>

namespace pinforge {
namespace {

TEST(TextTrim, TrimsOnlyTheListedBytesAtEitherEnd) {
    struct Case {
        std::string_view text, characters, expected;
    };
    for (const Case& c : {Case{" \t 12,5 \r\n", kWhiteSpace, "12,5"}, Case{"\v\fWien\f", kWhiteSpace, "Wien"},
                          Case{" \t\r\n", kWhiteSpace, ""}, Case{"", kWhiteSpace, ""},
                          Case{"\n 15 \t", kBlanks, "\n 15"}, Case{"//karten/neu//", "/", "karten/neu"},
                          // 0xA0 (no-break space in Windows-1252) is text, whatever a locale says.
                          Case{"\xA0x\xA0", kWhiteSpace, "\xA0x\xA0"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(trimmed(c.text, c.characters), c.expected);
    }
    static_assert(isBlank('\t') && !isBlank('\n') && isWhiteSpace('\v') && !isWhiteSpace('x'));
}

}  // namespace
}  // namespace pinforge
