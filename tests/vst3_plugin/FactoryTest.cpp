// The module as a host finds it: only the three entry points exported, the factory and class
// information byte for byte, the class ID in both layouts, the factory's references, and the
// creation of instances by class ID and interface.
#include "formats/vst3/Vst3Binding.h"
#include "platform/vst3/ModuleEntry.h"
#include "platform/vst3/TextFields.h"
#include "tests/vst3_plugin/BundleHarness.h"
#include "tools/host/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cstring>

namespace bundle_test {
namespace {

namespace SharedLibrary = tdl::host::SharedLibrary;

// The module opened by hand, without the host's loader holding a factory reference.
struct RawModule {
    // Opens the bundle's library directly. On failure, handle is null, why holds the reason and
    // the function pointers stay null. why is declared before handle, so it is constructed before
    // this initialiser writes into it; reordering the members would break that.
    RawModule() : handle(SharedLibrary::Open(VstModule::LibraryPathOf(kBundlePath), &why))
    {
        if (handle == nullptr)
            return;
        // entry stays untyped because it is only handed to SharedLibrary::Enter.
        entry = SharedLibrary::Find(handle, kModuleEntryName);
        exit = reinterpret_cast<ModuleExitFunction>(SharedLibrary::Find(handle, kModuleExitName));
        getFactory = reinterpret_cast<GetFactoryFunction>(SharedLibrary::Find(handle, kGetFactoryName));
    }
    ~RawModule()
    {
        // Closes the library only if it was opened.
        if (handle != nullptr)
            SharedLibrary::Close(handle);
    }

    std::string why;
    void* handle;
    void* entry = nullptr;
    ModuleExitFunction exit = nullptr;
    GetFactoryFunction getFactory = nullptr;
};

// The same class identifier in the two byte layouts Vst3ClassId can produce.
constexpr unsigned char kLinuxClassId[16] = {0xF2, 0xAE, 0xE7, 0x0D, 0x00, 0xDE, 0x4F, 0x4E,
                                             'V',  'q',  'z',  'k',  'V',  'K',  'X',  '7'};
constexpr unsigned char kComClassId[16] = {0x0D, 0xE7, 0xAE, 0xF2, 0xDE, 0x00, 0x4E, 0x4F,
                                           'V',  'q',  'z',  'k',  'V',  'K',  'X',  '7'};
// What the bundle under test registers: the COM-compatible bytes in the Windows deliverables.
#if defined(_WIN32)
constexpr const unsigned char* kBundleClassId = kComClassId;
#else
// On other platforms the bundle registers the words-big-endian layout.
constexpr const unsigned char* kBundleClassId = kLinuxClassId;
#endif

template <class Record> bool SameBytes(const Record& a, const Record& b)
{
    // Compares whole records, including padding and the bytes after each string's terminator.
    // Tests therefore zero the expected record and fill the received one with 0xAA first, so any
    // byte the factory leaves unwritten fails.
    return std::memcmp(&a, &b, sizeof(Record)) == 0;
}

TEST(Vst3Module, ExportsTheEntryPointsAndNothingOfThePlugin)
{
    RawModule module;
    ASSERT_NE(module.handle, nullptr) << module.why;
    EXPECT_NE(module.entry, nullptr);
    EXPECT_NE(module.exit, nullptr);
    EXPECT_NE(module.getFactory, nullptr);
    // Mangled and plain names of plug-in internals; each must be missing from the library's
    // exported symbols.
    for (const char* hidden : {"_Z19CreateVst3ProcessorPv", "_Z20CreateTarvixDusklinev", "gPluginFactory",
                               "_ZN9Steinberg14gPluginFactoryE"})
        EXPECT_EQ(SharedLibrary::Find(module.handle, hidden), nullptr) << hidden;
    // Entry and exit run once each, in that order, so the module ends as it began.
    EXPECT_TRUE(SharedLibrary::Enter(module.entry, module.handle));
    EXPECT_TRUE(module.exit());
}

TEST(Vst3Module, ClassIdIsTheSameIdentifierInBothLayouts)
{
    EXPECT_EQ(std::memcmp(Vst3ClassId(TuidLayout::WordsBigEndian).bytes, kLinuxClassId, 16), 0);
    EXPECT_EQ(std::memcmp(Vst3ClassId(TuidLayout::ComCompatible).bytes, kComClassId, 16), 0);
    // With no argument, the identifier takes the layout the bundle registers on this platform.
    EXPECT_EQ(std::memcmp(Vst3ClassId().bytes, kBundleClassId, 16), 0);
    EXPECT_EQ(TuidToHex(Vst3ClassId(TuidLayout::WordsBigEndian)), "F2AEE70D00DE4F4E56717A6B564B5837");
}

TEST(Vst3Module, FactoryAndClassInformationByteForByte)
{
    VstModule module(kBundlePath);
    IPluginFactory* factory = module.Factory();

    PFactoryInfo expectedFactory{};
    std::strcpy(expectedFactory.vendor, "Tarvix");
    std::strcpy(expectedFactory.url, "https://tarvix.invalid");
    std::strcpy(expectedFactory.email, "support@tarvix.invalid");
    expectedFactory.flags = 16;
    PFactoryInfo factoryInfo;
    // Prefilled so the byte comparison catches unwritten fields.
    std::memset(&factoryInfo, 0xAA, sizeof factoryInfo);
    ASSERT_EQ(factory->getFactoryInfo(&factoryInfo), kResultOk);
    EXPECT_TRUE(SameBytes(factoryInfo, expectedFactory));

    ASSERT_EQ(factory->countClasses(), 1);
    PClassInfo2 expected2{};
    std::memcpy(expected2.cid, kBundleClassId, 16);
    expected2.cardinality = 0x7FFFFFFF;
    std::strcpy(expected2.category, "Audio Module Class");
    std::strcpy(expected2.name, "Tarvix Duskline");
    expected2.classFlags = 2;
    std::strcpy(expected2.subCategories, "Fx");
    std::strcpy(expected2.version, "3.1.3");
    std::strcpy(expected2.sdkVersion, "VST 3.5.2");
    // getClassInfo2 and getClassInfoUnicode are reached through the factory's third interface; the
    // test stops here if the factory does not provide it.
    const auto factory3 = tdl::host::QueryInterface<IPluginFactory3>(factory);
    ASSERT_TRUE(factory3);
    PClassInfo2 info2;
    std::memset(&info2, 0xAA, sizeof info2);
    ASSERT_EQ(factory3->getClassInfo2(0, &info2), kResultOk);
    EXPECT_TRUE(SameBytes(info2, expected2));

    PClassInfo expected1{};
    std::memcpy(&expected1, &expected2, sizeof expected1); // the plain record is the extended one's head
    PClassInfo info1;
    std::memset(&info1, 0xAA, sizeof info1);
    ASSERT_EQ(factory->getClassInfo(0, &info1), kResultOk);
    EXPECT_TRUE(SameBytes(info1, expected1));

    PClassInfoW expectedW{};
    std::memcpy(expectedW.cid, kBundleClassId, 16);
    expectedW.cardinality = 0x7FFFFFFF;
    std::strcpy(expectedW.category, "Audio Module Class");
    // The Unicode record keeps category and subcategories as narrow strings; only name, version
    // and SDK version are UTF-16.
    Utf8ToField(expectedW.name, "Tarvix Duskline");
    expectedW.classFlags = 2;
    std::strcpy(expectedW.subCategories, "Fx");
    Utf8ToField(expectedW.version, "3.1.3");
    Utf8ToField(expectedW.sdkVersion, "VST 3.5.2");
    PClassInfoW infoW;
    std::memset(&infoW, 0xAA, sizeof infoW);
    ASSERT_EQ(factory3->getClassInfoUnicode(0, &infoW), kResultOk);
    EXPECT_TRUE(SameBytes(infoW, expectedW));

    // Index 1 lies past the single class.
    EXPECT_NE(factory->getClassInfo(1, &info1), kResultOk);
}

TEST(Vst3Module, EachCallSharesTheFactoryUntilItsLastReferenceGoes)
{
    RawModule module;
    ASSERT_NE(module.getFactory, nullptr);
    ASSERT_TRUE(SharedLibrary::Enter(module.entry, module.handle));
    // Both calls return the same object, and each call adds a reference.
    IPluginFactory* first = module.getFactory();
    ASSERT_NE(first, nullptr);
    IPluginFactory* second = module.getFactory();
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->addRef(), 3u); // two calls, one probe
    // Releases the probe's reference, leaving the two from getFactory.
    EXPECT_EQ(first->release(), 2u);
    PFactoryInfo before{};
    // Kept to compare with the records of the factory built after this one is gone.
    first->getFactoryInfo(&before);
    EXPECT_EQ(second->release(), 1u);
    // The last release destroys the factory.
    EXPECT_EQ(first->release(), 0u);

    // A new factory, with its single reference and the same records.
    IPluginFactory* again = module.getFactory();
    ASSERT_NE(again, nullptr);
    // A count of 2 after the probe shows the new factory started with the single reference from
    // this call.
    EXPECT_EQ(again->addRef(), 2u);
    EXPECT_EQ(again->release(), 1u);
    PFactoryInfo after{};
    again->getFactoryInfo(&after);
    // The rebuilt factory must report byte-identical information.
    EXPECT_TRUE(SameBytes(before, after));
    PClassInfo2 info{};
    ASSERT_EQ(again->countClasses(), 1);
    ASSERT_EQ(tdl::host::QueryInterface<IPluginFactory2>(again)->getClassInfo2(0, &info), kResultOk);
    EXPECT_EQ(std::memcmp(info.cid, kBundleClassId, 16), 0);
    EXPECT_EQ(again->release(), 0u);
    // Exit is called only after every factory reference has been released.
    EXPECT_TRUE(module.exit());
}

TEST(Vst3Module, CreatesInstancesByClassAndInterface)
{
    VstModule module(kBundlePath);
    IPluginFactory* factory = module.Factory();
    // createInstance takes the identifier as a char pointer.
    const char* cid = reinterpret_cast<const char*>(kBundleClassId);

    // Every interface of the one object, each with the single reference the host owns.
    const struct {
        const char* name;
        Tuid iid;
    } interfaces[] = {{"IAudioProcessor", IAudioProcessor::iid}, {"IComponent", IComponent::iid},
                      {"IEditController", IEditController::iid}, {"FUnknown", FUnknown::iid}};
    for (const auto& i : interfaces) {
        SCOPED_TRACE(i.name);
        void* object = nullptr;
        // Whichever interface is asked for, the same object comes back; the queries below start
        // from its FUnknown view.
        ASSERT_EQ(factory->createInstance(cid, i.iid, &object), kResultOk);
        ASSERT_NE(object, nullptr);
        auto* unknown = static_cast<FUnknown*>(object);
        void* component = nullptr;
        ASSERT_EQ(unknown->queryInterface(IComponent::iid, &component), kResultOk);
        void* base = nullptr;
        ASSERT_EQ(unknown->queryInterface(IPluginBase::iid, &base), kResultOk);
        EXPECT_EQ(base, component); // FUnknown and IPluginBase resolve to the component
        void* connection = nullptr;
        EXPECT_EQ(unknown->queryInterface(IConnectionPoint::iid, &connection), kResultOk);
        // none points at itself so that a call leaving it unwritten is caught; a refused query
        // must set it to null.
        void* none = &none;
        EXPECT_EQ(unknown->queryInterface(IPluginFactory::iid, &none), kNoInterface);
        EXPECT_EQ(none, nullptr);
        // Each successful query added a reference. After connection and base are released, the
        // component release leaves 1, the host's own reference from createInstance, and the final
        // release brings the count to 0.
        static_cast<FUnknown*>(connection)->release();
        static_cast<FUnknown*>(base)->release();
        EXPECT_EQ(static_cast<FUnknown*>(component)->release(), 1u);
        EXPECT_EQ(unknown->release(), 0u);
    }

    // A non-null sentinel again: a refused creation must write null.
    void* object = &object;
    EXPECT_EQ(factory->createInstance(cid, IPluginFactory::iid, &object), kNoInterface);
    EXPECT_EQ(object, nullptr);
    // Shares the first two words of the registered identifier and zeroes the rest, so a lookup
    // matching only a prefix would create an instance and fail the check.
    const Tuid otherClass = MakeTuid(0xF2AEE70D, 0x00DE4F4E, 0, 0);
    object = &object;
    EXPECT_EQ(factory->createInstance(otherClass, IComponent::iid, &object), kNoInterface);
    EXPECT_EQ(object, nullptr);
}

} // namespace
} // namespace bundle_test
