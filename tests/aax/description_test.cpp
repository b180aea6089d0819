// The AAX description as the host sees it: ACFRegisterPlugin driven by the recording host
// double, every call in order; other channel-I/O and name lists; failing host calls; the
// framework's component description with every option; the binding's tables; the other
// entry points.
#include "ExpectedDescription.h"
#include "RecordingHost.h"
#include "formats/aax/AaxBinding.h"
#include "formats/aax/AaxTables.h"
#include "platform/aax/ACFEntryPoints.h"
#include "platform/aax/AAX_VCollection.h"
#include "platform/iplug/IPlugAAXDescription.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace aax_test {
namespace {

// True when any logged line starts with prefix, whatever arguments followed.
bool Contains(const Lines& log, const std::string& prefix)
{
    for (const std::string& line : log)
        if (line.starts_with(prefix))
            return true;
    return false;
}

// Registration through the entry point: the result, the definition, the printout and every logged
// call in order are checked against the expected printout and registration log.
TEST(AaxDescription, TheHostSeesOneEffectWithAMonoAndAStereoComponent)
{
    RecordingHost host;
    AAX_HostObject definition = nullptr;
    ACFRESULT result = -1;
    // Printed returns the text that is compared with kExpectedPrinted below.
    const std::string out = Printed([&] { result = ACFRegisterPlugin(&host, &definition); });

    EXPECT_EQ(result, ACF_OK);
    // The definition handed back is the first host object, the collection.
    EXPECT_EQ(definition, host.Collection());
    EXPECT_EQ(out, kExpectedPrinted);
    EXPECT_EQ(host.log, ExpectedRegistration());
    ASSERT_EQ(host.components.size(), 2u);
    // Each output width has its own procedure: it writes the silence of an instance not set up.
    EXPECT_NE(host.components[0].processProc, host.components[1].processProc);
    // The parameters and GUI creators are registered under separate ids as different procedures.
    EXPECT_NE(host.creators[AAX_PROC_EFFECT_PARAMETERS], host.creators[AAX_PROC_EFFECT_GUI]);
}

// Per-component stems and type ids read from its property map; the defaulted == lets whole vectors
// be compared.
struct Layout {
    std::uint32_t inStem, outStem, nativeId, audioSuiteId;
    bool operator==(const Layout&) const = default;
};

TEST(AaxDescription, EveryParsedChannelPairBecomesAComponentWhileTypeIdsLast)
{
    const Layout mono{0x00000001, 0x00000001, 0x45464E31, 0x45464131};
    const Layout stereo{0x00010002, 0x00010002, 0x45464E32, 0x45464132};
    // Type ids go by position among the accepted pairs, not by channel count: "2-0" and "x 2-2"
    // each get the first ids, and "6-8" after "1-1" gets the second. Entries such as "x" and "9"
    // are skipped, an output of 0 gets the 0xFF9C0000 stem, and a third valid pair yields no
    // component and no printed line.
    const struct {
        const char* list;
        const char* printed;
        std::vector<Layout> layouts;
    } cases[] = {
        {"1-1 2-2", "***** inputs 1 *****\n***** inputs 2 *****\n", {mono, stereo}},
        {"0-1", "***** inputs 1 *****\n", {mono}},
        {"2-0", "***** inputs 2 *****\n", {{0x00010002, 0xFF9C0000, 0x45464E31, 0x45464131}}},
        {"x 2-2", "***** inputs 2 *****\n", {{0x00010002, 0x00010002, 0x45464E31, 0x45464131}}},
        {"1-1 9 6-8", "***** inputs 1 *****\n***** inputs 6 *****\n",
         {mono, {0x00060006, 0x000C0008, 0x45464E32, 0x45464132}}},
        {"1-1 2-2 4-4", "***** inputs 1 *****\n***** inputs 2 *****\n", {mono, stereo}},
        {"", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        RecordingHost host;
        AaxEffectIdentity identity = TarvixAaxEffect();
        identity.channelIOList = c.list;
        AAX_Result result = -1;
        const std::string out = Printed([&] {
            AAX_VCollection collection(&host);
            // Describes through a collection directly, bypassing ACFRegisterPlugin.
            result = DescribeAaxEffect(&collection, identity);
        });
        EXPECT_EQ(result, AAX_SUCCESS);
        EXPECT_EQ(out, c.printed);
        std::vector<Layout> layouts;
        for (const RecordingHost::Component& k : host.components) {
            // at throws when a property is missing, which fails the case.
            auto p = [&](AAX_CPropertyID id) { return static_cast<std::uint32_t>(k.properties.at(id)); };
            layouts.push_back({p(AAX_PROPERTY_INPUT_STEM_FORMAT), p(AAX_PROPERTY_OUTPUT_STEM_FORMAT),
                               p(AAX_PROPERTY_NATIVE_TYPE_ID), p(AAX_PROPERTY_AUDIOSUITE_TYPE_ID)});
        }
        EXPECT_EQ(layouts, c.layouts);
    }
}

TEST(AaxDescription, NameListsAreWalkedUpToTheFirstEmptyName)
{
    // "A\n\nB\n" stops at the empty second name, so B is never described.
    const struct {
        const char* list;
        Lines names;
    } cases[] = {
        {"TarvixDuskline\n", {"TarvixDuskline"}},
        {"Long Name\nShort", {"Long Name", "Short"}},
        {"A\n\nB\n", {"A"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        RecordingHost host;
        AaxEffectIdentity identity = TarvixAaxEffect();
        // The same list feeds effect and maker names; package names are expected to follow the
        // effect names.
        identity.effectNames = c.list;
        identity.makerNames = c.list;
        Printed([&] {
            AAX_VCollection collection(&host);
            EXPECT_EQ(DescribeAaxEffect(&collection, identity), AAX_SUCCESS);
        });
        Lines names, packageNames, makers;
        for (const std::string& line : host.log) {
            // Text between the first and last quote: AddName(E1, "Long Name") gives Long Name.
            const auto quoted = line.substr(line.find('"') + 1, line.rfind('"') - line.find('"') - 1);
            if (line.starts_with("AddName("))
                names.push_back(quoted);
            else if (line.starts_with("AddPackageName("))
                packageNames.push_back(quoted);
            else if (line.starts_with("AddManufacturerName("))
                makers.push_back(quoted);
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(packageNames, c.names);
        EXPECT_EQ(makers, c.names);
    }
}

TEST(AaxDescription, FailingHostCallsDecideTheResultAndWhetherTheEffectIsAdded)
{
    // Failure results are combined by bitwise OR: AddName 0x100, AddProcPtr 0x8000 and AddAudioIn
    // 0x1 give 0x8101. A null component or property map gives AAX_ERROR_NULL_OBJECT. The effect is
    // still offered through AddEffect only when AddEffect itself or the collection's name and
    // version calls fail, and the latter leave the result at success.
    const struct {
        std::map<std::string, AAX_Result> failures;
        AAX_Result result;
        bool effectAdded;
    } cases[] = {
        {{{"AddName", 0x100}}, 0x100, false},
        {{{"AddCategory", 0x200}}, 0x200, false},
        {{{"AddNode", 0x400}}, 0x400, false},
        {{{"AddPrivateData(K2, 8", 0x800}}, 0x800, false},
        {{{"AddProperty(P2, 14", 0x1000}}, 0x1000, false},
        {{{"AddProcessProc", 0x2000}}, 0x2000, false},
        {{{"AddComponent", 0x4000}}, 0x4000, false},
        {{{"AddProcPtr(E1, creator, 1", 0x8000}}, 0x8000, false},
        {{{"AddName", 0x100}, {"AddProcPtr", 0x8000}, {"AddAudioIn(K1", 0x1}}, 0x8101, false},
        {{{"NewComponentDescriptor", 0}}, AAX_ERROR_NULL_OBJECT, false},
        {{{"NewPropertyMap(K2", 0}}, AAX_ERROR_NULL_OBJECT, false},
        {{{"AddEffect", -7}}, -7, true},
        {{{"AddPackageName", -9}, {"AddManufacturerName", -9}, {"SetPackageVersion", -9}}, AAX_SUCCESS, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failures.begin()->first);
        RecordingHost host;
        // Each case starts from a fresh host, so object names restart at C1, E1, K1 and P1.
        host.failures = c.failures;
        AAX_HostObject definition = nullptr;
        ACFRESULT result = 0;
        Printed([&] { result = ACFRegisterPlugin(&host, &definition); });
        EXPECT_EQ(result, c.result);
        // The definition is handed over only when the result is AAX_SUCCESS.
        EXPECT_EQ(definition, c.result == AAX_SUCCESS ? host.Collection() : nullptr);
        EXPECT_EQ(Contains(host.log, "AddEffect("), c.effectAdded);
        ASSERT_GE(host.log.size(), 2u);
        // The collection's maker name and version are always set last, even after a failed effect.
        EXPECT_EQ(host.log[host.log.size() - 2], "AddManufacturerName(C1, \"Tarvix\")");
        EXPECT_EQ(host.log.back(), "SetPackageVersion(C1, 0x00030103)");
    }
}

TEST(AaxDescription, WithoutAnEffectDescriptorNothingElseIsDone)
{
    for (const char* missing : {"NewCollection", "NewEffectDescriptor"}) {
        SCOPED_TRACE(missing);
        RecordingHost host;
        // A failure result of 0 makes New return null.
        host.failures[missing] = 0;
        // Starts non-null so the test sees the entry point clear it.
        AAX_HostObject definition = &host;
        const std::string out = Printed([&] { EXPECT_EQ(ACFRegisterPlugin(&host, &definition), -20004); });
        EXPECT_EQ(out, "");
        EXPECT_EQ(definition, nullptr);
        // Nothing past the two New calls reaches the host.
        EXPECT_LE(host.log.size(), 2u);
        EXPECT_FALSE(Contains(host.log, "SetPackageVersion"));
    }
    EXPECT_EQ(ACFRegisterPlugin(nullptr, nullptr), -20004);
}

TEST(AaxDescription, TheHandOverAndAnEscapingExceptionHaveTheirOwnResults)
{
    RecordingHost noDefinitionSlot;
    // A null definition slot gives the same -20004 as a missing descriptor.
    Printed([&] { EXPECT_EQ(ACFRegisterPlugin(&noDefinitionSlot, nullptr), -20004); });
    EXPECT_TRUE(Contains(noDefinitionSlot.log, "AddEffect(")); // described, only not handed over

    RecordingHost throwing;
    // A throw from the host during the property calls does not escape: the entry point returns
    // 0x8000FFFF and hands over nothing.
    throwing.throwOn = "AddProperty(P1, 60";
    AAX_HostObject definition = nullptr;
    Printed([&] { EXPECT_EQ(ACFRegisterPlugin(&throwing, &definition), static_cast<ACFRESULT>(0x8000FFFF)); });
    EXPECT_EQ(definition, nullptr);
}

TEST(AaxDescription, TheFrameworkDescribesEveryOptionOfTheSetupRecord)
{
    static const AAX_CTypeID meterIds[2] = {0x4D657431, 0x4D657432};
    // A setup record with every option on; the log shows the framework's order of calls for it.
    AaxComponentSetup setup;
    setup.needsGlobalMidi = true;
    setup.needsInputMidi = true;
    setup.inputMidiNodeName = "In";
    setup.inputMidiChannelMask = 1;
    setup.meterCount = 2;
    setup.meterIds = meterIds;
    setup.privateDataCount = 2;
    setup.privateDataFields[0] = 10;
    setup.privateDataSizes[0] = 16;
    setup.privateDataFields[1] = 11;
    setup.privateDataSizes[1] = 2;
    setup.property151Flag = 1;

    RecordingHost host;
    host.failures["AddProperty(P1, 151"] = 0x40; // not part of the result
    AAX_VCollection collection(&host);
    AAX_IEffectDescriptor* effect = collection.NewDescriptor();
    ASSERT_NE(effect, nullptr);
    // The failed property is not the last call either: the rest of the map and the component are
    // still described.
    EXPECT_EQ(DescribeAaxComponent(*effect, setup), AAX_SUCCESS);
    const Lines expected = {
        "NewCollection() -> C1",
        "NewEffectDescriptor(C1) -> E1",
        "NewComponentDescriptor(E1) -> K1",
        "AddNode(K1, 6, 2, \"GlobalMIDI\", 0x0000FFFF)",
        "AddNode(K1, 5, 0, \"In\", 0x00000001)",
        "AddPrivateData(K1, 7, 4)",
        "AddAudioIn(K1, 0)",
        "AddAudioOut(K1, 1)",
        "AddAudioBufferLength(K1, 3)",
        "AddMeters(K1, 9, 0x4D657431 0x4D657432)",
        "AddPrivateData(K1, 10, 16)",
        "AddPrivateData(K1, 11, 2)",
        "AddPrivateData(K1, 8, " + kPointerBytes + ")",
        "NewPropertyMap(K1) -> P1",
        "AddProperty(P1, 151, 0x00000001)",
        "AddProperty(P1, 56, 0x00000000)",
        "AddProperty(P1, 51, 0x00000001)",
        "AddProperty(P1, 52, 0x00000001)",
        "AddProperty(P1, 60, 0x00000001)",
        "AddProperty(P1, 11, 0x6E6F6E65)",
        "AddProperty(P1, 12, 0x6E6F6E65)",
        "AddProperty(P1, 13, 0x6E6F6E65)",
        "AddProcessProc(K1, proc, P1)",
        "AddComponent(E1, K1)",
    };
    EXPECT_EQ(host.log, expected);
}

TEST(AaxTables, StemFormatsTypeIdsAndCategories)
{
    // Channel counts 1 to 8 have their own stems; 0, -1 and 9 all fall back to 0xFF9C0000.
    const std::pair<int, std::uint32_t> stems[] = {
        {1, 0x00000001}, {2, 0x00010002}, {3, 0x00020003}, {4, 0x00040004}, {5, 0x00050005}, {6, 0x00060006},
        {7, 0x00080007}, {8, 0x000C0008}, {0, 0xFF9C0000}, {-1, 0xFF9C0000}, {9, 0xFF9C0000},
    };
    for (const auto& [channels, stem] : stems)
        EXPECT_EQ(static_cast<std::uint32_t>(AaxStemFormatForChannels(channels)), stem) << channels;

    // Compares the first two four-byte ids of each table as raw bytes.
    EXPECT_EQ(std::memcmp(AaxNativeTypeIds, "1NFE2NFE", 8), 0);
    EXPECT_EQ(std::memcmp(AaxAudioSuiteTypeIds, "1AFE2AFE", 8), 0);

    // Categories are single bits from 1 to 512; "Effect" and "None" give 0, and lookup is
    // case-sensitive, so "eq" gives 0 too.
    const std::pair<const char*, std::uint32_t> categories[] = {
        {"Effect", 0}, {"None", 0}, {"EQ", 1}, {"Dynamics", 2}, {"PitchShift", 4}, {"Reverb", 8}, {"Delay", 16},
        {"Modulation", 32}, {"Harmonic", 64}, {"NoiseReduction", 128}, {"Dither", 256}, {"SoundField", 512},
        {"eq", 0},
    };
    for (const auto& [word, category] : categories)
        EXPECT_EQ(AaxCategoryForWord(word), category) << word;
}

TEST(AaxEntryPoints, TheOtherEntryPointsAnswerPlainly)
{
    std::uint64_t version = 0;
    EXPECT_EQ(ACFGetSDKVersion(&version), ACF_OK);
    EXPECT_EQ(version, kACFLayerVersion);
    EXPECT_EQ(ACFGetSDKVersion(nullptr), ACF_E_POINTER);
    EXPECT_EQ(ACFStartup(nullptr), ACF_OK);
    EXPECT_EQ(ACFShutdown(nullptr), ACF_OK);
    // The out pointers start non-null so the test sees the unimplemented entry points clear them.
    void* factory = &version;
    EXPECT_EQ(ACFGetClassFactory(nullptr, nullptr, nullptr, &factory), ACF_E_NOTIMPL);
    EXPECT_EQ(factory, nullptr);
    AAX_HostObject component = &version;
    EXPECT_EQ(ACFRegisterComponent(nullptr, 0, &component), ACF_E_NOTIMPL);
    EXPECT_EQ(component, nullptr);
    EXPECT_EQ(ACFCanUnloadNow(nullptr), ACF_OK);
}

} // namespace
} // namespace aax_test
