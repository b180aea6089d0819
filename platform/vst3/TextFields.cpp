/*
 * Converts between UTF-8 strings and fixed-width 8-bit and UTF-16 fields: a private decoder reads
 * one UTF-8 code point at a time for Utf8ToField, a private encoder writes one for
 * Utf16FieldToUtf8, and the 8-bit functions copy bytes unchanged. Writers clear the whole field
 * and stop one unit short, so the last unit stays zero; readers stop at the first zero or at the
 * capacity.
 */
#include "platform/vst3/TextFields.h"

#include <algorithm>
#include <cstring>

namespace Steinberg {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at text[pos], advancing pos; malformed input yields U+FFFD and
// consumes one byte.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos)
{
    // The caller's loop guarantees pos is below text.size() on entry.
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80)
        return lead;
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    // The top bits pick the sequence length and keep the payload bits; a continuation byte or a
    // byte from 0xF8 up as a lead is replaced.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return kReplacement;
    }
    // On a cut-off or broken sequence pos stays just past the lead, so the following bytes are
    // decoded again as leads.
    if (pos + extra > text.size())
        return kReplacement;
    for (int i = 0; i < extra; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80)
            return kReplacement;
        cp = (cp << 6) | (next & 0x3F);
    }
    pos += extra;
    // Here the whole sequence has been consumed; minimum rejects overlong forms, e.g. E0 80 80
    // gives extra 2, cp 0, below 0x800, so U+FFFD.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return kReplacement;
    return cp;
}

// Example: U+00E9 is below 0x800, giving 0xC0|3 = 0xC3 and 0x80|0x29 = 0xA9.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

void CopyToField(char8* field, int32 capacity, std::string_view text)
{
    if (field == nullptr || capacity <= 0)
        return;
    std::memset(field, 0, static_cast<std::size_t>(capacity));
    // The cut counts bytes, not code points: capacity 4 and text abcdef give abc and a zero.
    const std::size_t count = std::min(text.size(), static_cast<std::size_t>(capacity - 1));
    std::memcpy(field, text.data(), count);
}

void Utf8ToField(char16* field, int32 capacity, std::string_view utf8)
{
    if (field == nullptr || capacity <= 0)
        return;
    std::fill(field, field + capacity, char16 { 0 });
    int32 used = 0;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t cp = DecodeUtf8(utf8, pos);
        const int32 units = cp >= 0x10000 ? 2 : 1;
        // capacity - 1 keeps the terminating zero; a surrogate pair that does not fit ends the
        // copy instead of storing half of it.
        if (used + units > capacity - 1)
            break;
        if (units == 2) {
            // Example: U+1F600 minus 0x10000 is 0xF600, giving 0xD800+0x3D = 0xD83D and
            // 0xDC00+0x200 = 0xDE00.
            field[used++] = static_cast<char16>(0xD800 + ((cp - 0x10000) >> 10));
            field[used++] = static_cast<char16>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            field[used++] = static_cast<char16>(cp);
        }
    }
}

std::string FieldToString(const char8* field, int32 capacity)
{
    if (field == nullptr || capacity <= 0)
        return {};
    // The search is bounded by capacity, so an unterminated field yields all of its bytes.
    const auto* end = static_cast<const char8*>(std::memchr(field, 0, static_cast<std::size_t>(capacity)));
    return std::string(field, end != nullptr ? end : field + capacity);
}

std::string Utf16FieldToUtf8(const char16* field, int32 capacity)
{
    std::string out;
    if (field == nullptr)
        return out;
    for (int32 i = 0; i < capacity && field[i] != 0; ++i) {
        char32_t cp = field[i];
        // A high surrogate is joined only when a low one follows inside the field; the ++i then
        // skips that low unit.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < capacity && field[i + 1] >= 0xDC00
            && field[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (field[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

} // namespace Steinberg
