// The fixed-width text fields of the interface records: filling them from UTF-8 and reading
// them back, in 8-bit and UTF-16 form. Fields read from another module may lack their
// terminating zero, so every reader is bounded by the field's width.
#pragma once

#include "platform/vst3/FTypes.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Steinberg {

// Zero-fills the field and copies the text, cut so that a terminating zero always fits.
void CopyToField(char8* field, int32 capacity, std::string_view text);

// Zero-fills the field and stores the UTF-8 text as UTF-16, cut at a whole code point so that
// a terminating zero always fits. Malformed UTF-8 becomes U+FFFD.
void Utf8ToField(char16* field, int32 capacity, std::string_view utf8);

// The text up to the first zero or the field's end.
std::string FieldToString(const char8* field, int32 capacity);

// The UTF-16 text up to the first zero or the field's end, as UTF-8; an unpaired surrogate
// becomes U+FFFD.
std::string Utf16FieldToUtf8(const char16* field, int32 capacity);

template <std::size_t N> void CopyToField(char8 (&field)[N], std::string_view text)
{
    CopyToField(field, static_cast<int32>(N), text);
}

template <std::size_t N> void Utf8ToField(char16 (&field)[N], std::string_view utf8)
{
    Utf8ToField(field, static_cast<int32>(N), utf8);
}

template <std::size_t N> std::string FieldToString(const char8 (&field)[N])
{
    return FieldToString(field, static_cast<int32>(N));
}

template <std::size_t N> std::string Utf16FieldToUtf8(const char16 (&field)[N])
{
    return Utf16FieldToUtf8(field, static_cast<int32>(N));
}

} // namespace Steinberg
