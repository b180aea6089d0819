/*
 * Two table lookups for the AAX description: stem format by channel count and category by word.
 * Each maps input outside its table to a fixed fallback.
 */
#include "formats/aax/AaxTables.h"

#include <cstring>

std::int32_t AaxStemFormatForChannels(int channels)
{
    static constexpr std::uint32_t kStemFormats[] = {
        0x00000001, 0x00010002, 0x00020003, 0x00040004, 0x00050005, 0x00060006, 0x00080007, 0x000C0008,
    };
    constexpr std::uint32_t kNoStemFormat = 0xFF9C0000;
    // In-range counts index from zero, so 2 channels reads kStemFormats[1].
    if (channels < 1 || channels > 8)
        return static_cast<std::int32_t>(kNoStemFormat);
    return static_cast<std::int32_t>(kStemFormats[channels - 1]);
}

const AaxCategoryName AaxCategoryNames[kAaxCategoryNameCount] = {
    {"None", 0},        {"EQ", 1},          {"Dynamics", 2},   {"PitchShift", 4},
    {"Reverb", 8},      {"Delay", 16},      {"Modulation", 32}, {"Harmonic", 64},
    {"NoiseReduction", 128}, {"Dither", 256}, {"SoundField", 512},
};

std::uint32_t AaxCategoryForWord(const char* word)
{
    // A null word and an unknown word both give 0, the category of "None". Matching is exact and
    // case-sensitive.
    if (word == nullptr)
        return 0;
    for (const AaxCategoryName& entry : AaxCategoryNames)
        if (std::strcmp(entry.word, word) == 0)
            return entry.category;
    return 0;
}
