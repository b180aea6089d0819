// The plug-in's RTAS binding: the plug-in group IPlugGroup with the maker's and product's
// names and codes, one effect type per pair of the channel-I/O list, and the process creator
// that makes each instance. The deliverable's export NewPlugIn (RtasEntryPoints.h) makes and
// sets up the group.
#pragma once

#include "platform/rtas/CEffectGroup.h"
#include "platform/rtas/CEffectProcess.h"

#include <cstdint>

// The answer of NewPlugIn when the group cannot be made.
inline constexpr int32_t kRtasGroupNotMade = -7003;

// The framework's RTAS category for the category word "Effect".
inline constexpr int32_t RtasCategoryEffect = 0x2000;

// The two effect types' IDs, for the first and second parsed pair: the eight bytes "1NFE2NFE"
// read as two 32-bit little-endian words.
inline constexpr int32_t kRtasTypeIds[2] = {0x45464E31, 0x45464E32};
inline constexpr const char* kRtasMakerNames = "Tarvix\n";
inline constexpr const char* kRtasProductNames = "TarvixDuskline\n";
inline constexpr const char* kRtasTypeNames = "TarvixDuskline\n";
inline constexpr int32_t kRtasGroupOption = 14;
inline constexpr int32_t kRtasContextQueryValue = 6; // the default processing context
inline constexpr int32_t kRtasTypeOptions[3] = {8, 48, 55};

// The RTAS stem format of a channel count: 1 → 0, 2 → 1, 3 → 2, 4 → 3, 5 → 5, 6 → 6, 7 → 8,
// 8 → 12; any other count → -1.
int32_t RtasStemFormatForChannels(int channels);

// Adds one effect type per parsed pair of channelIOList to group, in list order, the n-th
// parsed pair with the n-th type ID. The table holds two IDs, so a third parsed pair and any
// later one are not registered.
void AddRtasEffectTypes(CEffectGroup& group, const char* channelIOList);

class IPlugGroup : public CEffectGroup {
public:
    // Records the library's module handle for the editor and the graphics layer, and sets the
    // maker's and product's names and codes and the group option.
    IPlugGroup();

protected:
    // The effect types of the plug-in's channel-I/O list.
    void RegisterEffectTypes() override;
};

// A new group, or null when none could be made. Only NewPlugIn calls it.
IPlugGroup* NewRtasGroup();

// A new instance's process object (the framework's, with the product code), or null when
// none could be made. The library calls it through the effect types.
CEffectProcess* NewRtasProcess();
