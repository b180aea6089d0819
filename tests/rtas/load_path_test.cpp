// The library's load path, natively through the operating-system stand-in: the procedures
// handed to the DAE library, the first open (resource-file path, group), the counting of
// opens and closes, and the open run at once where the DAE library is missing.
#include "rtas_test_support.h"

#include "platform/iplug/IPlugRTASModule.h"
#include "platform/rtas/RtasEntryPoints.h"

#include "alloc_counter.h"

#include <gtest/gtest.h>

namespace {

using rtas_test::Dae;
using rtas_test::StandInScope;

int moduleAnchor;
RtasModuleHandle const kModule = &moduleAnchor;

TEST(RtasLoadPath, HandsTheOpenAndCloseProceduresToTheDaeLibrary)
{
    StandInScope standIn;
    ASSERT_TRUE(RtasLibraryLoad(kModule));
    EXPECT_EQ(RtasModule(), kModule);
    EXPECT_EQ(Dae().lookups, 1);
    EXPECT_STREQ(Dae().lastLibrary, "DAE.DLL");
    EXPECT_STREQ(Dae().lastProc, "SetPlugInOpenAndCloseProcs");
    ASSERT_EQ(Dae().calls, 1);
    EXPECT_EQ(Dae().open, &WinPlugInOpen);
    EXPECT_EQ(Dae().close, &WinPlugInClose);
    // Nothing is opened before the host asks.
    EXPECT_EQ(RtasOpenCount(), 0);
    EXPECT_EQ(RtasGroup(), nullptr);

    ASSERT_EQ(Dae().open(), 0);
    EXPECT_EQ(RtasResourceFilePath(), "/plugins/TarvixDuskline.dpm.rsr");
    CEffectGroup* group = RtasGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->NumEffectTypes(), 2);
    EXPECT_EQ(group->MakerNames(), "Tarvix\n");
    EXPECT_EQ(_PI_GetRoutineDescriptor()->group(), group);
    EXPECT_EQ(_PI_GetRoutineDescriptor()->version, RtasRoutineDescriptor::kVersion);
    EXPECT_STREQ(_PI_GetRoutineDescriptor()->resourceFilePath(), "/plugins/TarvixDuskline.dpm.rsr");
    // The group hands the recorded module to the editor.
    EXPECT_EQ(gIPlugRtasEditorModule, kModule);

    // Later opens count; the group stays until the last close.
    ASSERT_EQ(Dae().open(), 0);
    EXPECT_EQ(RtasOpenCount(), 2);
    EXPECT_EQ(RtasGroup(), group);
    EXPECT_EQ(Dae().close(), 0);
    EXPECT_EQ(RtasGroup(), group);
    EXPECT_EQ(Dae().close(), 0);
    EXPECT_EQ(RtasOpenCount(), 0);
    EXPECT_EQ(RtasGroup(), nullptr);
    EXPECT_EQ(_PI_GetRoutineDescriptor()->group(), nullptr);
    // A close too many changes nothing.
    EXPECT_EQ(Dae().close(), 0);
    EXPECT_EQ(RtasOpenCount(), 0);
}

TEST(RtasLoadPath, WithoutTheDaeLibraryTheLoadOpensAtOnce)
{
    StandInScope standIn(false);
    ASSERT_TRUE(RtasLibraryLoad(kModule));
    EXPECT_EQ(Dae().calls, 0);
    EXPECT_EQ(RtasOpenCount(), 1);
    ASSERT_NE(RtasGroup(), nullptr);
    EXPECT_EQ(RtasGroup()->NumEffectTypes(), 2);
    EXPECT_EQ(RtasResourceFilePath(), "/plugins/TarvixDuskline.dpm.rsr");
    // The unload closes what the load opened.
    RtasLibraryUnload();
    EXPECT_EQ(RtasOpenCount(), 0);
    EXPECT_EQ(RtasGroup(), nullptr);
}

TEST(RtasLoadPath, TheLoadFailsWhenTheOpenItRunsFails)
{
    StandInScope standIn(false);
    bool loaded = true;
    {
        tdl::test::AllocationFailureScope noMemory;
        loaded = RtasLibraryLoad(kModule);
    }
    EXPECT_FALSE(loaded);
    EXPECT_EQ(RtasOpenCount(), 0);
    EXPECT_EQ(RtasGroup(), nullptr);
    // A failed first open leaves the library able to open later.
    EXPECT_EQ(WinPlugInOpen(), 0);
    EXPECT_NE(RtasGroup(), nullptr);
}

} // namespace
