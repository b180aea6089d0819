// The audio-side value types and constants shared by the component, processor and
// controller interfaces: parameter and sample types, bus kinds, speaker arrangements.
#pragma once

#include "platform/vst3/FTypes.h"

#include <bit>

namespace Steinberg::Vst {

using ParamID = uint32;
using ParamValue = double;
using SampleRate = double;
using TSamples = int64;
using TQuarterNotes = double;
using Sample32 = float;
using Sample64 = double;
using SpeakerArrangement = uint64;
using Speaker = uint64;
using MediaType = int32;
using BusDirection = int32;
using BusType = int32;
using IoMode = int32;
using UnitID = int32;
using ProgramListID = int32;
using KnobMode = int32;

// A UTF-16 text of at most 127 units and its terminating zero.
using String128 = TChar[128];

enum MediaTypes : int32 { kAudio = 0, kEvent = 1 };
enum BusDirections : int32 { kInput = 0, kOutput = 1 };
enum BusTypes : int32 { kMain = 0, kAux = 1 };
enum IoModes : int32 { kSimple = 0, kAdvanced = 1, kOfflineProcessing = 2 };
enum ProcessModes : int32 { kRealtime = 0, kPrefetch = 1, kOffline = 2 };
enum SymbolicSampleSizes : int32 { kSample32 = 0, kSample64 = 1 };
enum KnobModes : int32 { kCircularMode = 0, kRelativeCircularMode = 1, kLinearMode = 2 };

inline constexpr ParamID kNoParamId = 0xFFFFFFFF;
inline constexpr UnitID kRootUnitId = 0;
inline constexpr UnitID kNoParentUnitId = -1;
inline constexpr ProgramListID kNoProgramListId = -1;

inline constexpr Speaker kSpeakerL = 1 << 0;
inline constexpr Speaker kSpeakerR = 1 << 1;
inline constexpr Speaker kSpeakerC = 1 << 2;
inline constexpr Speaker kSpeakerM = 1 << 19;

namespace SpeakerArr {
inline constexpr SpeakerArrangement kEmpty = 0;
// Mono is its own speaker (bit 19), not the centre and not the left speaker.
inline constexpr SpeakerArrangement kMono = kSpeakerM;
inline constexpr SpeakerArrangement kStereo = kSpeakerL | kSpeakerR;

// One channel per speaker bit.
constexpr int32 ChannelCount(SpeakerArrangement arr)
{
    return std::popcount(arr);
}

// The arrangement for a main bus of 1 or 2 channels; kEmpty for any other count.
constexpr SpeakerArrangement ForChannelCount(int32 channels)
{
    return channels == 1 ? kMono : channels == 2 ? kStereo : kEmpty;
}
} // namespace SpeakerArr

} // namespace Steinberg::Vst
