// The plug-in's VST3 binding: its class ID and the create callback its factory registers.
// The module's entry points (GetPluginFactory, ModuleEntry, ModuleExit) are its only exports.
#pragma once

#include "core/Identity.h"
#include "platform/vst3/FUnknown.h"
#include "platform/vst3/Tuid.h"

// The first two of the class ID's four words; the maker and product codes are the others.
inline constexpr Steinberg::uint32 kVst3ClassIdWord1 = 0xF2AEE70D;
inline constexpr Steinberg::uint32 kVst3ClassIdWord2 = 0x00DE4F4E;

// The class ID's 16 bytes in a layout: the COM-compatible one of the Windows deliverables,
// or (the default) the one this platform's hosts expect. It is the same identifier either way.
constexpr Steinberg::Tuid Vst3ClassId(Steinberg::TuidLayout layout = Steinberg::kNativeTuidLayout)
{
    return Steinberg::MakeTuid(kVst3ClassIdWord1, kVst3ClassIdWord2,
                               static_cast<Steinberg::uint32>(TarvixIdentity::kMakerCode),
                               static_cast<Steinberg::uint32>(TarvixIdentity::kProductCode), layout);
}

// The factory's create callback: one new plug-in instance, handed over as its audio-processor
// interface with the one reference the instance starts with; null when no instance could be
// made. context is not read.
Steinberg::FUnknown* CreateVst3Processor(void* context);
