/*
 * Stores the group's names and codes, the effect types it owns and a name-to-creator list of view
 * classes searched in order. A null name becomes an empty string.
 */
#include "platform/rtas/CEffectGroup.h"

CEffectGroup::~CEffectGroup() = default;

void CEffectGroup::SetMakerNamesAndId(const char* names, int32_t makerId)
{
    makerNames_ = names ? names : "";
    makerId_ = makerId;
}

void CEffectGroup::SetProductNamesAndVersion(const char* names, int32_t version)
{
    productNames_ = names ? names : "";
    productVersion_ = version;
}

void CEffectGroup::AddEffectType(CEffectTypeRTAS* type)
{
    std::unique_ptr<CEffectTypeRTAS> owned(type); // freed here should the list fail to grow
    if (owned)
        types_.push_back(std::move(owned));
}

int32_t CEffectGroup::Initialize()
{
    if (!initialized_) {
        // Set before the call, so a RegisterEffectTypes that calls Initialize again does not
        // register twice.
        initialized_ = true;
        RegisterEffectTypes();
    }
    return 0;
}

void CEffectGroup::RegisterViewClass(const char* name, RtasViewCreator creator)
{
    // A null name is stored under the empty key; FindViewClass never matches a null name, so such
    // a creator is found only by "".
    const std::string key = name ? name : "";
    for (auto& [viewName, viewCreator] : views_) {
        if (viewName == key) {
            viewCreator = creator;
            return;
        }
    }
    views_.emplace_back(key, creator);
}

RtasViewCreator CEffectGroup::FindViewClass(const char* name) const
{
    for (const auto& [viewName, viewCreator] : views_) {
        if (name && viewName == name)
            return viewCreator;
    }
    return nullptr;
}
