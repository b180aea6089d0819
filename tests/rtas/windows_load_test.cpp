// The RTAS DLL loaded under Windows as a host loads it, with and without a DAE library in the
// process (each case runs in a process of its own: a DAE library, once loaded, stays in the
// process). The test reads the group through the plug-in's routine descriptor.
#include "tests/rtas/dae_standin.h"
#include "win_host_window.h"

#include "platform/rtas/CEffectGroup.h"
#include "platform/rtas/CEffectProcess.h"
#include "platform/rtas/RtasEntryPoints.h"
#include "platform/rtas/RtasView.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using DescriptorProc = const RtasRoutineDescriptor* (*)();

template <class Proc> Proc Find(HMODULE module, const char* name)
{
    return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

std::string ModulePath(HMODULE module)
{
    wchar_t wide[4096];
    const DWORD length = GetModuleFileNameW(module, wide, 4096);
    const int bytes
        = WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    std::string path(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(length), path.data(), bytes, nullptr, nullptr);
    return path;
}

// The group the open made: the plug-in's two effect types.
void ExpectPlugInGroup(const CEffectGroup* group)
{
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->MakerNames(), "Tarvix\n");
    EXPECT_EQ(group->MakerId(), 0x56717A6B);
    EXPECT_EQ(group->ProductNames(), "TarvixDuskline\n");
    EXPECT_EQ(group->ProductVersion(), 3);
    ASSERT_EQ(group->NumEffectTypes(), 2);
    const struct {
        int32_t typeId, stem;
    } expected[] = { { 0x45464E31, 0 }, { 0x45464E32, 1 } };
    for (int i = 0; i < 2; ++i) {
        const CEffectTypeRTAS& type = *group->EffectType(i);
        EXPECT_EQ(type.TypeId(), expected[i].typeId);
        EXPECT_EQ(type.InputStemFormat(), expected[i].stem);
        EXPECT_EQ(type.OutputStemFormat(), expected[i].stem);
        EXPECT_EQ(type.ProductId(), 0x564B5837);
        EXPECT_EQ(type.Category(), 8192);
        EXPECT_EQ(type.Query(32), 6);
        EXPECT_EQ(type.Options().Listed(), (std::vector<int32_t> { 8, 48, 55 }));
    }
}

// An instance of the stereo type renders a block.
void ExpectInstanceRenders(const CEffectGroup* group)
{
    std::unique_ptr<CEffectProcess> process(group->EffectType(1)->NewProcess());
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process->NumControls(), 44);
    ASSERT_TRUE(process->SetupRendering(48000.0, 256));
    std::vector<float> left(256), right(256);
    for (int i = 0; i < 256; ++i) {
        left[i] = 0.5f * static_cast<float>(std::sin(0.05 * i));
        right[i] = -left[i];
    }
    float* channels[2] = { left.data(), right.data() };
    RtasTransport playing;
    playing.playing = true;
    process->RenderAudio(channels, 2, channels, 2, 256, &playing);
    double energy = 0.0;
    for (float s : left) {
        ASSERT_TRUE(std::isfinite(s));
        energy += static_cast<double>(s) * s;
    }
    EXPECT_GT(energy, 0.0);
}

// A process without a DAE library: the open runs during the load. A DAE.DLL lies in the
// plug-in's own folder, which the host has put on the library search path, so a load of that
// name would find it; the plug-in must not load it.
TEST(RtasWindowsLoad, WithoutTheDaeLibraryTheOpenRunsDuringTheLoad)
{
    ASSERT_EQ(GetModuleHandleA("DAE.DLL"), nullptr);
    const std::string folder = TDL_RTAS_BESIDE_DAE_DIR;
    ASSERT_NE(GetFileAttributesA((folder + "/DAE.DLL").c_str()), INVALID_FILE_ATTRIBUTES);
    ASSERT_TRUE(SetDllDirectoryA(folder.c_str()));
    HMODULE dpm = LoadLibraryA((folder + "/TarvixDuskline.dpm").c_str());
    SetDllDirectoryA(nullptr);
    ASSERT_NE(dpm, nullptr) << GetLastError();
    EXPECT_EQ(GetModuleHandleA("DAE.DLL"), nullptr);
    const RtasRoutineDescriptor* descriptor = Find<DescriptorProc>(dpm, "_PI_GetRoutineDescriptor")();
    ExpectPlugInGroup(descriptor->group());
    EXPECT_EQ(std::string(descriptor->resourceFilePath()), ModulePath(dpm) + ".rsr");
    ExpectInstanceRenders(descriptor->group());
    EXPECT_TRUE(FreeLibrary(dpm));
    EXPECT_EQ(GetModuleHandleA("DAE.DLL"), nullptr);
}

// A process whose host has loaded its DAE library (from a folder of its own) before the plug-in.
TEST(RtasWindowsLoad, TheLoadHandsTheOpenAndCloseProceduresToTheDaeLibrary)
{
    HMODULE dae = LoadLibraryA(TDL_RTAS_DAE);
    ASSERT_NE(dae, nullptr) << GetLastError();
    StandInDaeRecord* record = Find<StandInDaeRecordProc>(dae, kStandInDaeRecordName)();
    HMODULE dpm = LoadLibraryA(TDL_RTAS_DPM);
    ASSERT_NE(dpm, nullptr) << GetLastError();
    ASSERT_EQ(record->calls, 1);
    EXPECT_EQ(record->open, Find<RtasOpenCloseProc>(dpm, "WinPlugInOpen"));
    EXPECT_EQ(record->close, Find<RtasOpenCloseProc>(dpm, "WinPlugInClose"));
    const RtasRoutineDescriptor* descriptor = Find<DescriptorProc>(dpm, "_PI_GetRoutineDescriptor")();
    EXPECT_EQ(descriptor->group(), nullptr);
    EXPECT_STREQ(descriptor->resourceFilePath(), "");

    ASSERT_EQ(record->open(), 0);
    ExpectPlugInGroup(descriptor->group());
    EXPECT_EQ(std::string(descriptor->resourceFilePath()), ModulePath(dpm) + ".rsr");
    ExpectInstanceRenders(descriptor->group());
    EXPECT_EQ(record->close(), 0);
    EXPECT_EQ(descriptor->group(), nullptr);
    EXPECT_TRUE(FreeLibrary(dpm));
    EXPECT_TRUE(FreeLibrary(dae));
}

// The view class the open registered: an instance's editor inside the host's window, gone
// again when the view closes or is deleted.
TEST(RtasWindowsLoad, TheEditorViewOpensInTheHostsWindow)
{
    HMODULE dpm = LoadLibraryA(TDL_RTAS_DPM);
    ASSERT_NE(dpm, nullptr) << GetLastError();
    const CEffectGroup* group = Find<DescriptorProc>(dpm, "_PI_GetRoutineDescriptor")()->group();
    ASSERT_NE(group, nullptr);
    const RtasViewCreator create = group->FindViewClass("IPlugDigiView");
    ASSERT_NE(create, nullptr);
    std::unique_ptr<CEffectProcess> process(group->EffectType(1)->NewProcess());
    ASSERT_NE(process, nullptr);
    std::unique_ptr<RtasView> view(create(process.get()));
    ASSERT_NE(view, nullptr);

    tdl::test::ParentWindow parent;
    EXPECT_FALSE(view->Open(nullptr));
    EXPECT_EQ(parent.Children(), 0);
    ASSERT_TRUE(view->Open(parent.Get()));
    const HWND child = tdl::test::ExpectOneEditorChild(parent);
    tdl::test::ParentWindow::Pump(150);
    view->Close();
    EXPECT_EQ(parent.Children(), 0);
    EXPECT_FALSE(IsWindow(child));

    ASSERT_TRUE(view->Open(parent.Get()));
    view.reset();
    EXPECT_EQ(parent.Children(), 0);
    process.reset();
    EXPECT_TRUE(FreeLibrary(dpm));
}

} // namespace
