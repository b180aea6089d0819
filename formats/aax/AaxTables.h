// The tables of the AAX description: stem formats by channel count, the type IDs of the two
// channel layouts in the real-time and offline forms, and the category names.
#pragma once

#include "platform/aax/AAX.h"

#include <cstdint>

// The stem format of a channel count: 1 to 8 channels have their own, anything else gives
// 0xFF9C0000 (no stem format: -100 in the high 16 bits, 0 channels).
std::int32_t AaxStemFormatForChannels(int channels);

// Type IDs by channel-pair index, the real-time (native) form and the offline (AudioSuite)
// form. In memory (little-endian words) they read "1NFE2NFE" and "1AFE2AFE".
inline constexpr int kAaxTypeIdCount = 2;
inline constexpr AAX_CTypeID AaxNativeTypeIds[kAaxTypeIdCount] = {0x45464E31, 0x45464E32};
inline constexpr AAX_CTypeID AaxAudioSuiteTypeIds[kAaxTypeIdCount] = {0x45464131, 0x45464132};

struct AaxCategoryName {
    const char* word;
    std::uint32_t category;
};
inline constexpr int kAaxCategoryNameCount = 11;
extern const AaxCategoryName AaxCategoryNames[kAaxCategoryNameCount];

// The category of a word by AaxCategoryNames, searched in order; 0 for a word not in it.
std::uint32_t AaxCategoryForWord(const char* word);
