// The plug-in group and its effect types.
#include "core/Identity.h"
#include "formats/rtas/RtasBinding.h"
#include "platform/iplug/IPlugBase.h"
#include "platform/iplug/IPlugRTASModule.h"
#include "platform/rtas/RtasLibrary.h"

#include <memory>
#include <new>

namespace {
// The top 16 bits give the major number, so a version of 0x00010203 gives 1.
constexpr int32_t kVersionNumber = TarvixIdentity::kVersion >> 16; // the major number
// The count is taken from the array, so the loop limit follows the table.
constexpr int kTypeIdCount = static_cast<int>(sizeof kRtasTypeIds / sizeof kRtasTypeIds[0]);
} // namespace

int32_t RtasStemFormatForChannels(int channels)
{
    static constexpr int32_t kStemFormats[] = {0, 1, 2, 3, 5, 6, 8, 12}; // for 1 to 8 channels
    const int count = static_cast<int>(sizeof kStemFormats / sizeof kStemFormats[0]);
    // Counts outside 1..8 give -1. For example, 5 reads kStemFormats[4], which is 5, and 7 gives
    // 8.
    return channels >= 1 && channels <= count ? kStemFormats[channels - 1] : -1;
}

void AddRtasEffectTypes(CEffectGroup& group, const char* channelIOList)
{
    int typeIndex = 0;
    for (const auto& [inputs, outputs] : IPlugBase::ParseChannelIOList(channelIOList)) {
        // typeIndex indexes kRtasTypeIds, so the loop stops once every ID is used.
        if (typeIndex == kTypeIdCount)
            break;
        // The unique_ptr frees the type if a setup call throws before it is handed over.
        auto type = std::make_unique<CEffectTypeRTAS>(kRtasTypeIds[typeIndex], TarvixIdentity::kProductCode,
                                                      RtasCategoryEffect);
        type->SetTypeNames(kRtasTypeNames);
        type->SetContextQueryValue(kRtasContextQueryValue);
        type->SetStemFormats(RtasStemFormatForChannels(inputs), RtasStemFormatForChannels(outputs), 0);
        for (int32_t option : kRtasTypeOptions)
            type->AddOption(option);
        type->SetProcessCreator(&NewRtasProcess);
        // Ownership passes to the group here.
        group.AddEffectType(type.release());
        ++typeIndex;
    }
}

IPlugGroup::IPlugGroup()
{
    RecordRtasModule(RtasModule());
    SetMakerNamesAndId(kRtasMakerNames, TarvixIdentity::kMakerCode);
    // Only the major number is passed as the product version.
    SetProductNamesAndVersion(kRtasProductNames, kVersionNumber);
    AddGroupOption(kRtasGroupOption);
}

void IPlugGroup::RegisterEffectTypes() { AddRtasEffectTypes(*this, TarvixIdentity::kChannelIOList); }

IPlugGroup* NewRtasGroup()
{
    // Only bad_alloc is caught and turned into null, which NewPlugIn answers with
    // kRtasGroupNotMade; other exceptions pass on.
    try {
        return new IPlugGroup();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
