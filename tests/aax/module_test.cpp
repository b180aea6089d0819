// The AAX module as a host loads it: the library found by path, its seven entry points looked
// up by name, the plug-in registered through them with the recording host double (the same
// description as in-process), an instance made, run, saved and released, and the library
// then free to unload. Runs natively and, for the Windows x86-64 test library, under wine.
#include "ExpectedDescription.h"
#include "HostInstance.h"
#include "RecordingHost.h"
#include "platform/aax/ACFEntryPoints.h"
#include "tools/host/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace aax_test {
namespace {

namespace library = tdl::host::SharedLibrary;

// Fixture that opens the library at TDL_AAX_MODULE before each test and closes it afterwards.
// SetUp resolves every entry point. A failed lookup is recorded as a non-fatal failure and leaves
// that pointer null.
class AaxModule : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        // `why` receives the loader's error text and is shown only when Open returns null. The
        // fatal assertion ends SetUp, gtest then skips the test body, and TearDown still runs and
        // sees the null handle.
        module_ = library::Open(TDL_AAX_MODULE, &why);
        ASSERT_NE(module_, nullptr) << TDL_AAX_MODULE << ": " << why;
        registerPlugin = Find<decltype(&ACFRegisterPlugin)>("ACFRegisterPlugin");
        registerComponent = Find<decltype(&ACFRegisterComponent)>("ACFRegisterComponent");
        getClassFactory = Find<decltype(&ACFGetClassFactory)>("ACFGetClassFactory");
        getSdkVersion = Find<decltype(&ACFGetSDKVersion)>("ACFGetSDKVersion");
        canUnloadNow = Find<decltype(&ACFCanUnloadNow)>("ACFCanUnloadNow");
        startup = Find<decltype(&ACFStartup)>("ACFStartup");
        shutdown = Find<decltype(&ACFShutdown)>("ACFShutdown");
    }
    void TearDown() override
    {
        // When Open failed, module_ is still null, so Close is not called.
        if (module_ != nullptr)
            library::Close(module_);
    }

    // Casts the untyped symbol address to the entry point's own pointer type, taken with decltype
    // from its declaration. The calls in the test are then checked against those signatures.
    // EXPECT is used rather than ASSERT because a fatal assertion cannot return a value.
    template <class F> F Find(const char* name)
    {
        auto f = reinterpret_cast<F>(library::Find(module_, name));
        EXPECT_NE(f, nullptr) << name;
        return f;
    }

    decltype(&ACFRegisterPlugin) registerPlugin = nullptr;
    decltype(&ACFRegisterComponent) registerComponent = nullptr;
    decltype(&ACFGetClassFactory) getClassFactory = nullptr;
    decltype(&ACFGetSDKVersion) getSdkVersion = nullptr;
    decltype(&ACFCanUnloadNow) canUnloadNow = nullptr;
    decltype(&ACFStartup) startup = nullptr;
    decltype(&ACFShutdown) shutdown = nullptr;

private:
    // Handle from library::Open. It is released only in TearDown, after the test body has
    // destroyed its instance.
    void* module_ = nullptr;
};

TEST_F(AaxModule, RegistersAndRunsAnInstanceThroughTheEntryPoints)
{
    // Startup comes first and shutdown last. canUnloadNow is checked between them, once while an
    // instance is alive and once after it is gone.
    ASSERT_EQ(startup(nullptr), ACF_OK);
    std::uint64_t version = 0;
    EXPECT_EQ(getSdkVersion(&version), ACF_OK);
    EXPECT_EQ(version, kACFLayerVersion);
    void* factory = &version;
    // Only the status is checked: the module answers class-factory and component requests with
    // ACF_E_NOTIMPL.
    EXPECT_EQ(getClassFactory(nullptr, nullptr, nullptr, &factory), ACF_E_NOTIMPL);
    EXPECT_EQ(registerComponent(nullptr, 0, nullptr), ACF_E_NOTIMPL);

    RecordingHost host;
    AAX_HostObject definition = nullptr;
    // Registration runs inside Printed, and the text Printed returns must equal kExpectedPrinted.
    // The host double logs each registration call, and the definition handed back must be the
    // collection the host holds.
    const std::string printed = Printed([&] { EXPECT_EQ(registerPlugin(&host, &definition), ACF_OK); });
    EXPECT_EQ(printed, kExpectedPrinted);
    EXPECT_EQ(definition, host.Collection());
    EXPECT_EQ(host.log, ExpectedRegistration());
    // Exactly two components are expected; the second is instantiated below with the
    // effect-parameters creator.
    ASSERT_EQ(host.components.size(), 2u);

    {
        // The enclosing braces bound the instance's lifetime. While it exists, canUnloadNow must
        // report ACF_FALSE; after its destructor runs, it must report ACF_OK.
        HostInstance instance(host.components[1], host.creators.at(AAX_PROC_EFFECT_PARAMETERS));
        ASSERT_NE(instance.Parameters(), nullptr);
        EXPECT_EQ(canUnloadNow(nullptr), ACF_FALSE);
        ASSERT_EQ(instance.Setup(48000.0, 256), AAX_SUCCESS);
        // 600 frames is more than the 256 given to Setup. The input is a 0.5-amplitude sine with
        // the right channel inverted.
        std::vector<float> left(600), right(600), outLeft(600, 9.0f), outRight(600, 9.0f);
        for (std::size_t i = 0; i < left.size(); ++i) {
            left[i] = static_cast<float>(0.5 * std::sin(0.05 * static_cast<double>(i)));
            right[i] = -left[i];
        }
        const float* in[2] = {left.data(), right.data()};
        float* out[2] = {outLeft.data(), outRight.data()};
        instance.Process(in, out, 600);
        // Each output channel must be all finite with energy above 1.0. For scale, the input sine
        // carries about 600 × 0.125 = 75 per channel.
        for (const std::vector<float>* channel : {&outLeft, &outRight}) {
            double energy = 0.0;
            for (float s : *channel) {
                ASSERT_TRUE(std::isfinite(s));
                energy += static_cast<double>(s) * s;
            }
            EXPECT_GT(energy, 1.0);
        }
        std::uint32_t chunkSize = 0;
        // The saved state for the chunk id passed here must be 352 bytes.
        EXPECT_EQ(instance.Parameters()->GetChunkSize(0x564B5837, &chunkSize), AAX_SUCCESS);
        EXPECT_EQ(chunkSize, 352u);
    }
    EXPECT_EQ(canUnloadNow(nullptr), ACF_OK);
    EXPECT_EQ(shutdown(nullptr), ACF_OK);
}

} // namespace
} // namespace aax_test
