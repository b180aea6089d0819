// A plug-in group: the maker's and product's names and codes, the group's options, the
// effect types it owns and the editor-view classes registered with it. A deliverable derives
// its group from this class and adds its effect types in RegisterEffectTypes, which the
// library's set-up (Initialize) calls once.
//
// Threads: made, set up and read on the host's thread during the library's open; the
// library deletes it at the last close.
#pragma once

#include "platform/rtas/CEffectTypeRTAS.h"
#include "platform/rtas/RtasOptionSet.h"
#include "platform/rtas/RtasView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CEffectGroup {
public:
    CEffectGroup() = default;
    CEffectGroup(const CEffectGroup&) = delete;
    CEffectGroup& operator=(const CEffectGroup&) = delete;
    virtual ~CEffectGroup();

    // Names are lists: each name ended by "\n".
    void SetMakerNamesAndId(const char* names, int32_t makerId);
    void SetProductNamesAndVersion(const char* names, int32_t version);
    void AddGroupOption(int32_t option) { options_.Add(option); }
    // Appends an effect type; the group owns it from here on (null is ignored).
    void AddEffectType(CEffectTypeRTAS* type);

    // The library's set-up of the group: calls RegisterEffectTypes on the first call only.
    // Returns 0 (no error).
    int32_t Initialize();

    // Registers an editor-view class under name; a later registration of the same name
    // replaces the creator.
    void RegisterViewClass(const char* name, RtasViewCreator creator);
    // The creator registered under name, or null.
    RtasViewCreator FindViewClass(const char* name) const;

    const std::string& MakerNames() const { return makerNames_; }
    int32_t MakerId() const { return makerId_; }
    const std::string& ProductNames() const { return productNames_; }
    int32_t ProductVersion() const { return productVersion_; }
    int32_t GroupOption(int32_t option) const { return options_.Answer(option); }
    const RtasOptionSet& GroupOptions() const { return options_; }
    int NumEffectTypes() const { return static_cast<int>(types_.size()); }
    // The type at index, in the order added, or null outside the list.
    const CEffectTypeRTAS* EffectType(int index) const
    {
        return index >= 0 && index < NumEffectTypes() ? types_[index].get() : nullptr;
    }
    bool IsInitialized() const { return initialized_; }

protected:
    // The group's effect-type factory: adds the effect types through AddEffectType.
    virtual void RegisterEffectTypes() = 0;

private:
    std::string makerNames_;
    int32_t makerId_ = 0;
    std::string productNames_;
    int32_t productVersion_ = 0;
    RtasOptionSet options_;
    std::vector<std::unique_ptr<CEffectTypeRTAS>> types_;
    std::vector<std::pair<std::string, RtasViewCreator>> views_;
    bool initialized_ = false;
};
