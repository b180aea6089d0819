// The plug-in factory as a host sees it: factory and class information in all three forms,
// instance creation and its reference counting, interface lookup, and the process-wide
// factory pointer across fetches and the last release.
#include "platform/vst3/PluginFactory.h"
#include "platform/vst3/IComponent.h"
#include "platform/vst3/TextFields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <stdexcept>

namespace {

using namespace Steinberg;

// An arbitrary class id that differs from any interface id used here.
constexpr Tuid kTestClassId = MakeTuid(0x11223344, 0x55667788, 0x99AABBCC, 0xDDEEFF00);

// A class that is an IPluginBase and nothing more, counting its live objects.
class TestObject final : public IPluginBase {
public:
    // live counts objects built but not yet destroyed, so a leaked reference shows in TearDown.
    // lastContext records what the create callback received.
    static inline int live = 0;
    static inline void* lastContext = nullptr;

    TestObject() { ++live; }
    ~TestObject() { --live; }

    // Success adds a reference for the caller. Failure sets the out pointer to null, which the
    // factory tests rely on.
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
    {
        if (TuidEquals(iid, FUnknown::iid) || TuidEquals(iid, IPluginBase::iid)) {
            addRef();
            *obj = this;
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return ++refs; }
    // The object deletes itself when the last reference goes, and the returned count lets tests
    // check who still holds one.
    uint32 PLUGIN_API release() override
    {
        const uint32 remaining = --refs;
        if (remaining == 0)
            delete this;
        return remaining;
    }
    tresult PLUGIN_API initialize(FUnknown*) override { return kResultOk; }
    tresult PLUGIN_API terminate() override { return kResultOk; }

    // Starts at one: the reference that belongs to whoever called new.
    uint32 refs = 1;
};

FUnknown* CreateTestObject(void* context)
{
    TestObject::lastContext = context;
    return new TestObject;
}

FUnknown* CreateNothing(void*)
{
    return nullptr;
}

// Everything outside the three text fields and the flags stays zero.
PFactoryInfo MakeFactoryInfo()
{
    PFactoryInfo info {};
    CopyToField(info.vendor, "Maker");
    CopyToField(info.url, "https://maker.example");
    CopyToField(info.email, "info@maker.example");
    info.flags = PFactoryInfo::kUnicode;
    return info;
}

PClassInfo2 MakeClassInfo(const Tuid& cid, const char* name)
{
    PClassInfo2 info {};
    std::memcpy(info.cid, cid.bytes, sizeof(TUID));
    info.cardinality = PClassInfo::kManyInstances;
    CopyToField(info.category, kVstAudioEffectClass);
    CopyToField(info.name, name);
    info.classFlags = PClassInfo2::kSimpleModeSupported;
    CopyToField(info.subCategories, "Fx|EQ");
    CopyToField(info.version, "3.1.3");
    CopyToField(info.sdkVersion, "VST 3.5.2");
    return info;
}

// Owns one reference to a fresh factory with the test class registered.
struct FactoryFixture : ::testing::Test {
    void SetUp() override
    {
        factory = new CPluginFactory(MakeFactoryInfo());
        const PClassInfo2 info = MakeClassInfo(kTestClassId, "Test \xC2\xB5 Class");
        // contextTag's address is the context for the callback.
        // CreatesInstancesOwnedOnlyByTheCaller later checks that createInstance passes it through.
        ASSERT_TRUE(factory->registerClass(&info, CreateTestObject, &contextTag));
    }
    void TearDown() override
    {
        // This releases the only reference the fixture holds. Any instance a test created must be
        // gone by now.
        factory->release();
        EXPECT_EQ(TestObject::live, 0);
    }

    CPluginFactory* factory = nullptr;
    int contextTag = 0;
};

TEST_F(FactoryFixture, DescribesItselfAndItsClassInEveryForm)
{
    PFactoryInfo factoryInfo {};
    ASSERT_EQ(factory->getFactoryInfo(&factoryInfo), kResultOk);
    const PFactoryInfo given = MakeFactoryInfo();
    // A byte-for-byte comparison: the factory must hand back exactly the structure it was given.
    EXPECT_EQ(std::memcmp(&factoryInfo, &given, sizeof factoryInfo), 0);
    ASSERT_EQ(factory->countClasses(), 1);

    PClassInfo plain {};
    ASSERT_EQ(factory->getClassInfo(0, &plain), kResultOk);
    EXPECT_TRUE(TuidEquals(plain.cid, kTestClassId));
    EXPECT_EQ(plain.cardinality, PClassInfo::kManyInstances);
    EXPECT_EQ(FieldToString(plain.category), "Audio Module Class");
    // In the 8-bit forms the UTF-8 name passes through unchanged. In the Unicode form its two-byte
    // sequence becomes the single UTF-16 character below.
    EXPECT_EQ(FieldToString(plain.name), "Test \xC2\xB5 Class");

    PClassInfo2 extended {};
    ASSERT_EQ(factory->getClassInfo2(0, &extended), kResultOk);
    const PClassInfo2 registered = MakeClassInfo(kTestClassId, "Test \xC2\xB5 Class");
    EXPECT_EQ(std::memcmp(&extended, &registered, sizeof extended), 0);

    PClassInfoW unicode {};
    ASSERT_EQ(factory->getClassInfoUnicode(0, &unicode), kResultOk);
    EXPECT_TRUE(TuidEquals(unicode.cid, kTestClassId));
    EXPECT_EQ(unicode.cardinality, PClassInfo::kManyInstances);
    EXPECT_EQ(FieldToString(unicode.category), "Audio Module Class");
    EXPECT_EQ(std::u16string(unicode.name), u"Test \u00B5 Class");
    EXPECT_EQ(unicode.classFlags, PClassInfo2::kSimpleModeSupported);
    EXPECT_EQ(FieldToString(unicode.subCategories), "Fx|EQ");
    // vendor was never set in the registered class info, so it comes back empty.
    EXPECT_EQ(std::u16string(unicode.vendor), u"");
    EXPECT_EQ(std::u16string(unicode.version), u"3.1.3");
    EXPECT_EQ(std::u16string(unicode.sdkVersion), u"VST 3.5.2");
}

TEST_F(FactoryFixture, RefusesBadIndicesAndArguments)
{
    PClassInfo plain {};
    PClassInfo2 extended {};
    PClassInfoW unicode {};
    // With one class registered, only index 0 is valid, so both -1 and 1 are out of range.
    for (int32 index : { -1, 1 }) {
        EXPECT_EQ(factory->getClassInfo(index, &plain), kInvalidArgument);
        EXPECT_EQ(factory->getClassInfo2(index, &extended), kInvalidArgument);
        EXPECT_EQ(factory->getClassInfoUnicode(index, &unicode), kInvalidArgument);
    }
    EXPECT_EQ(factory->getFactoryInfo(nullptr), kInvalidArgument);
    EXPECT_EQ(factory->getClassInfo(0, nullptr), kInvalidArgument);
    // Neither a null info nor a null callback registers anything, as the unchanged class count
    // shows.
    EXPECT_FALSE(factory->registerClass(nullptr, CreateTestObject));
    const PClassInfo2 info = MakeClassInfo(kTestClassId, "x");
    EXPECT_FALSE(factory->registerClass(&info, nullptr));
    EXPECT_EQ(factory->countClasses(), 1);
}

TEST_F(FactoryFixture, CreatesInstancesOwnedOnlyByTheCaller)
{
    const Tuid unknownClass = MakeTuid(1, 2, 3, 4);
    const struct {
        const char* what;
        const Tuid& cid;
        const Tuid& iid;
        tresult result;
    } cases[] = {
        { "requested interface", kTestClassId, IPluginBase::iid, kResultOk },
        { "FUnknown", kTestClassId, FUnknown::iid, kResultOk },
        { "interface the object lacks", kTestClassId, Vst::IComponent::iid, kNoInterface },
        { "unknown class", unknownClass, IPluginBase::iid, kNoInterface },
    };
    for (const auto& c : cases) {
        // A non-null value that is not a real pointer, so each failing case shows that the factory
        // set the out pointer to null.
        void* object = reinterpret_cast<void*>(1);
        TestObject::lastContext = nullptr;
        EXPECT_EQ(factory->createInstance(c.cid, c.iid, &object), c.result) << c.what;
        if (c.result != kResultOk) {
            EXPECT_EQ(object, nullptr) << c.what;
            EXPECT_EQ(TestObject::live, 0) << c.what; // the factory's reference is gone too
            continue;
        }
        EXPECT_EQ(TestObject::lastContext, &contextTag) << c.what;
        ASSERT_NE(object, nullptr) << c.what;
        EXPECT_EQ(TestObject::live, 1) << c.what;
        // A release that returns zero shows the caller held the only reference: the factory kept
        // none of its own.
        EXPECT_EQ(static_cast<FUnknown*>(object)->release(), 0u) << c.what;
        EXPECT_EQ(TestObject::live, 0) << c.what;
    }
}

TEST(PluginFactory, NullFromTheCreateCallbackGivesNoObject)
{
    // The factory starts with one reference, which is the one the final release removes.
    auto* factory = new CPluginFactory(MakeFactoryInfo());
    const PClassInfo2 info = MakeClassInfo(kTestClassId, "Null");
    ASSERT_TRUE(factory->registerClass(&info, CreateNothing));
    void* object = reinterpret_cast<void*>(1);
    // A create callback that returns null counts as no interface, and the out pointer is still
    // cleared.
    EXPECT_EQ(factory->createInstance(kTestClassId, FUnknown::iid, &object), kNoInterface);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(factory->release(), 0u);
}

// No exception of any kind reaches the host: a create callback that throws gives no object
// and a failure code.
FUnknown* ThrowOutOfMemory(void*) { throw std::bad_alloc(); }
FUnknown* ThrowRuntimeError(void*) { throw std::runtime_error("injected"); }
// A thrown value that is not an exception object has to be caught as well.
FUnknown* ThrowInt(void*) { throw 42; }

TEST(PluginFactory, AThrowingCreateCallbackGivesNoObjectAndNoException)
{
    const struct {
        CreateFunction create;
        tresult expected;
    } cases[] = {
        {ThrowOutOfMemory, kOutOfMemory},
        {ThrowRuntimeError, kInternalError},
        {ThrowInt, kInternalError},
    };
    for (const auto& c : cases) {
        // Each case gets its own factory, so one failing callback cannot affect the next.
        auto* factory = new CPluginFactory(MakeFactoryInfo());
        const PClassInfo2 info = MakeClassInfo(kTestClassId, "Throwing");
        ASSERT_TRUE(factory->registerClass(&info, c.create));
        void* object = reinterpret_cast<void*>(1);
        tresult result = kResultOk;
        // The result is assigned inside the macro so the return code can be checked even though
        // the call must not throw.
        EXPECT_NO_THROW(result = factory->createInstance(kTestClassId, FUnknown::iid, &object));
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(object, nullptr);
        EXPECT_EQ(factory->release(), 0u);
    }
}

TEST_F(FactoryFixture, AnswersEachFactoryInterfaceWithOneMoreReference)
{
    for (const Tuid* iid :
        { &FUnknown::iid, &IPluginFactory::iid, &IPluginFactory2::iid, &IPluginFactory3::iid }) {
        void* found = nullptr;
        // Each successful query adds a reference. The release below must therefore leave the
        // fixture's one reference, and every interface must give the same pointer.
        ASSERT_EQ(factory->queryInterface(*iid, &found), kResultOk) << TuidToHex(*iid);
        EXPECT_EQ(found, static_cast<IPluginFactory3*>(factory));
        EXPECT_EQ(factory->release(), 1u);
    }
    void* found = reinterpret_cast<void*>(1);
    EXPECT_EQ(factory->queryInterface(Vst::IComponent::iid, &found), kNoInterface);
    EXPECT_EQ(found, nullptr);
    // Setting a host context is not supported, even with a null context.
    EXPECT_EQ(factory->setHostContext(nullptr), kNotImplemented);
}

// What a module's GetPluginFactory does: hand out the living factory with one more
// reference, or create and register a new one.
IPluginFactory* FetchFactory()
{
    // A live factory is shared: the caller gets one more reference on it, not a new object.
    if (gPluginFactory != nullptr) {
        gPluginFactory->addRef();
        return gPluginFactory;
    }
    auto* factory = new CPluginFactory(MakeFactoryInfo());
    const PClassInfo2 info = MakeClassInfo(kTestClassId, "Fetched");
    factory->registerClass(&info, CreateTestObject);
    // Only the creation path stores the pointer. The check after the last release in the test
    // below shows that something else clears it.
    gPluginFactory = factory;
    return factory;
}

TEST(PluginFactory, ProcessWidePointerFollowsTheReferences)
{
    // The test needs no factory left over from elsewhere in the process, or the first fetch would
    // not create one.
    ASSERT_EQ(gPluginFactory, nullptr);
    IPluginFactory* first = FetchFactory();
    IPluginFactory* second = FetchFactory();
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->release(), 1u);
    EXPECT_EQ(gPluginFactory, second);
    // Releasing the last of the two references destroys the factory and sets the process-wide
    // pointer back to null.
    EXPECT_EQ(second->release(), 0u);
    EXPECT_EQ(gPluginFactory, nullptr);

    IPluginFactory* renewed = FetchFactory();
    EXPECT_EQ(gPluginFactory, renewed);
    // addRef returning 2 shows the renewed factory started with a single reference, not the old
    // count.
    EXPECT_EQ(renewed->addRef(), 2u); // a fresh factory: one reference so far
    renewed->release();
    PClassInfo info {};
    ASSERT_EQ(renewed->countClasses(), 1);
    ASSERT_EQ(renewed->getClassInfo(0, &info), kResultOk);
    EXPECT_TRUE(TuidEquals(info.cid, kTestClassId));
    EXPECT_EQ(renewed->release(), 0u);
    EXPECT_EQ(gPluginFactory, nullptr);
}

} // namespace
