// The module's factory: the maker's information and the one effect class, created on the
// first GetPluginFactory and again after the host has released the previous factory.
//
// Hosts load a module and ask for its factory from one thread; the factory pointer and the
// once-only filling of the two records are not guarded.
#include "core/Creation.h"
#include "core/TarvixDuskline.h"
#include "formats/vst3/Vst3Binding.h"
#include "platform/vst3/ModuleEntry.h"
#include "platform/vst3/PluginFactory.h"
#include "platform/vst3/TextFields.h"

#include <cstdio>
#include <cstring>
#include <new>

using namespace Steinberg;

namespace {

// The maker's addresses: placeholders of the project's own, in reserved domains.
constexpr const char* kMakerUrl = "https://tarvix.invalid";
constexpr const char* kMakerEmail = "support@tarvix.invalid";
constexpr const char* kSubCategories = "Fx";
constexpr const char* kSdkVersion = "VST 3.5.2";

PFactoryInfo factoryInfo;
bool factoryInfoFilled = false;
PClassInfo2 classInfo;
bool classInfoFilled = false;

void FillFactoryInfo()
{
    factoryInfo = PFactoryInfo{};
    CopyToField(factoryInfo.vendor, TarvixIdentity::kMakerName);
    CopyToField(factoryInfo.url, kMakerUrl);
    CopyToField(factoryInfo.email, kMakerEmail);
    factoryInfo.flags = PFactoryInfo::kUnicode;
}

void FillClassInfo()
{
    classInfo = PClassInfo2{};
    const Tuid cid = Vst3ClassId();
    std::memcpy(classInfo.cid, cid.bytes, sizeof classInfo.cid);
    classInfo.cardinality = PClassInfo::kManyInstances;
    CopyToField(classInfo.category, kVstAudioEffectClass);
    CopyToField(classInfo.name, TarvixIdentity::kEffectName);
    classInfo.classFlags = PClassInfo2::kSimpleModeSupported;
    CopyToField(classInfo.subCategories, kSubCategories);
    // The class vendor stays empty: the maker is named by the factory information only.
    char version[PClassInfo2::kVersionSize];
    const int v = TarvixIdentity::kVersion;
    std::snprintf(version, sizeof version, "%d.%d.%d", v >> 16, (v >> 8) & 0xFF, v & 0xFF);
    CopyToField(classInfo.version, version);
    CopyToField(classInfo.sdkVersion, kSdkVersion);
}

} // namespace

FUnknown* CreateVst3Processor(void* /*context*/)
{
    // No exception may leave the module into the host: an instance that cannot be made is
    // null, which the factory answers with a null object and kNoInterface.
    try {
        TarvixDuskline* plug = CreateTarvixDuskline();
        if (plug == nullptr)
            return nullptr;
        return static_cast<Vst::IAudioProcessor*>(plug);
    } catch (...) {
        return nullptr;
    }
}

TDL_VST3_EXPORT IPluginFactory* PLUGIN_API GetPluginFactory()
{
    if (gPluginFactory != nullptr) {
        gPluginFactory->addRef();
        return gPluginFactory;
    }
    if (!factoryInfoFilled) {
        FillFactoryInfo();
        factoryInfoFilled = true;
    }
    auto* factory = new (std::nothrow) CPluginFactory(factoryInfo);
    if (factory == nullptr)
        return nullptr;
    gPluginFactory = factory;
    if (!classInfoFilled) {
        FillClassInfo();
        classInfoFilled = true;
    }
    factory->registerClass(&classInfo, CreateVst3Processor, nullptr);
    return gPluginFactory;
}
