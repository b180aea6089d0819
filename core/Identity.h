// What the plug-in tells the framework and the host formats about itself: names, codes,
// version and channel layouts.
#pragma once

#include "platform/iplug/IPlugBase.h"

#include <cstdint>

namespace TarvixIdentity {

// A four-character code as a 32-bit value, first character in the most significant byte.
constexpr int32_t FourCharCode(const char (&code)[5])
{
    return static_cast<int32_t>((static_cast<uint32_t>(static_cast<unsigned char>(code[0])) << 24)
                                | (static_cast<uint32_t>(static_cast<unsigned char>(code[1])) << 16)
                                | (static_cast<uint32_t>(static_cast<unsigned char>(code[2])) << 8)
                                | static_cast<uint32_t>(static_cast<unsigned char>(code[3])));
}

constexpr int kParamCount = 44;
constexpr const char* kChannelIOList = "1-1 2-2";
constexpr const char* kEffectName = "Tarvix Duskline";
constexpr const char* kProductName = "";
constexpr const char* kMakerName = "Tarvix";
constexpr int kVersion = 0x30103; // 3.1.3: major in the upper 16 bits, then minor and patch
constexpr int32_t kProductCode = FourCharCode("VKX7");
constexpr int32_t kMakerCode = FourCharCode("Vqzk");

// The identity handed to the framework's base constructor.
constexpr PlugIdentity Plug()
{
    PlugIdentity id;
    id.paramCount = kParamCount;
    id.channelIOList = kChannelIOList;
    id.presetCount = 0;
    id.effectName = kEffectName;
    id.productName = kProductName;
    id.makerName = kMakerName;
    id.version = kVersion;
    id.uniqueId = kProductCode;
    id.makerId = kMakerCode;
    id.latency = 0;
    id.midiIn = false;
    id.stateChunks = false;
    id.instrument = false;
    id.sideChainChannels = 0;
    return id;
}

} // namespace TarvixIdentity
