// The test gain plug-in's module: the platform's three entry points and its factory, kept in the
// process-wide factory pointer as a real module does.
#include "platform/vst3/ModuleEntry.h"
#include "platform/vst3/PluginFactory.h"
#include "platform/vst3/TextFields.h"
#include "tests/vst3/test_gain/GainPlugin.h"

#include <cstring>

using namespace Steinberg;

#if defined(_WIN32)
// Windows entry points; there is nothing to set up or release, so both report success.
TDL_VST3_EXPORT bool PLUGIN_API InitDll() { return true; }
TDL_VST3_EXPORT bool PLUGIN_API ExitDll() { return true; }
#else
// The same on other platforms: both entry points only report success.
TDL_VST3_EXPORT bool ModuleEntry(void*) { return true; }
TDL_VST3_EXPORT bool ModuleExit() { return true; }
#endif

TDL_VST3_EXPORT IPluginFactory* PLUGIN_API GetPluginFactory()
{
    // Later calls return the existing factory with one more reference, so every caller gets the
    // same object.
    if (gPluginFactory != nullptr) {
        gPluginFactory->addRef();
        return gPluginFactory;
    }
    PFactoryInfo factoryInfo {};
    CopyToField(factoryInfo.vendor, "Tdl Tests");
    CopyToField(factoryInfo.url, "https://example.invalid");
    factoryInfo.flags = PFactoryInfo::kUnicode;
    auto* factory = new CPluginFactory(factoryInfo);

    PClassInfo2 info {};
    // The class ID is copied as its raw sixteen bytes.
    std::memcpy(info.cid, tdl::test::kGainClassId.bytes, sizeof(TUID));
    info.cardinality = PClassInfo::kManyInstances;
    CopyToField(info.category, kVstAudioEffectClass);
    CopyToField(info.name, "Tdl Test Gain");
    CopyToField(info.subCategories, "Fx");
    CopyToField(info.version, "1.0.0");
    // The class is registered with its create callback before the factory is stored in
    // gPluginFactory and returned.
    factory->registerClass(&info, tdl::test::CreateGainPlugin);
    gPluginFactory = factory;
    return factory;
}
