// Fixed-width text fields: UTF-8 in, UTF-16 out and back, cut so a terminating zero always
// fits and never inside a character; fields without a terminator read to their end.
#include "platform/vst3/TextFields.h"

#include <gtest/gtest.h>

namespace {

using namespace Steinberg;

TEST(TextFields, Utf8ToUtf16FieldAndBack)
{
    const struct {
        const char* utf8;
        int32 capacity;
        std::u16string field;
        const char* readBack;
    } cases[] = {
        { "Gain", 128, u"Gain", "Gain" }, { "\xC2\xB5s", 128, u"\u00B5s", "\xC2\xB5s" },
        { "a\xF0\x9F\x8E\x9A", 128, u"a\U0001F39A", "a\xF0\x9F\x8E\x9A" }, // a surrogate pair
        { "abcdef", 4, u"abc", "abc" }, // cut for the zero
        { "ab\xF0\x9F\x8E\x9A", 4, u"ab", "ab" }, // the pair does not fit
        { "a\xFF"
          "b",
            128,
            u"a\uFFFD"
            "b",
            "a\xEF\xBF\xBD"
            "b" }, // malformed byte
        { "\xE2\x82", 128, u"\uFFFD\uFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD" }, // truncated sequence
    };
    for (const auto& c : cases) {
        char16 field[128];
        std::fill(std::begin(field), std::end(field), u'x');
        Utf8ToField(field, c.capacity, c.utf8);
        EXPECT_EQ(std::u16string(field), c.field) << c.utf8;
        EXPECT_EQ(Utf16FieldToUtf8(field, c.capacity), c.readBack) << c.utf8;
        for (int32 i = static_cast<int32>(c.field.size()); i < c.capacity; ++i)
            EXPECT_EQ(field[i], 0) << c.utf8 << " at " << i;
    }
}

TEST(TextFields, ReadersStopAtTheFieldsEnd)
{
    const char8 bytes[4] = { 'a', 'b', 'c', 'd' };
    EXPECT_EQ(FieldToString(bytes), "abcd");
    const char16 units[3] = { u'x', 0xD800, u'y' }; // an unpaired high surrogate, no terminator
    EXPECT_EQ(Utf16FieldToUtf8(units), "x\xEF\xBF\xBDy");

    char8 field[4];
    CopyToField(field, "too long");
    EXPECT_EQ(std::string(field), "too");
}

} // namespace
