// Instance creation under the process-wide lock, and teardown.
#include "core_fixture.h"

#include "platform/graphics/IGraphics.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace core_test;

namespace {

void ExpectFullyBuilt(TarvixDuskline& plug)
{
    EXPECT_EQ(plug.NParams(), 44);
    ASSERT_NE(plug.editor, nullptr);
    ASSERT_NE(plug.Graphics(), nullptr);
    EXPECT_GT(plug.editor->graphics->NControls(), 31);
    EXPECT_EQ(plug.GetParam(ParamIndex::Dyn2Release)->Shape(), 1.0) << "the final pass ran";
    EXPECT_EQ(plug.chainSlots[2], 2);
    EXPECT_EQ(plug.autoOutputTracker.maxLevelDb, -100.0);
}

TEST(Creation, TwoThreadsCreatingAtOnceBothGetFullyBuiltInstances)
{
    for (int round = 0; round < 4; ++round) {
        // Both threads wait here until the other has arrived. Not std::latch: the MinGW
        // standard library can lose its wake-up and leave a thread waiting for ever.
        std::atomic<int> arrived{0};
        TarvixDuskline* made[2] = {nullptr, nullptr};
        auto create = [&](int k) {
            arrived.fetch_add(1);
            while (arrived.load() < 2)
                std::this_thread::yield();
            made[k] = CreateTarvixDuskline();
        };
        std::thread a(create, 0), b(create, 1);
        a.join();
        b.join();
        ASSERT_NE(made[0], made[1]);
        for (TarvixDuskline* plug : made) {
            PlugPtr owned(plug);
            ExpectFullyBuilt(*owned);
        }
    }
}

// Releasing an instance that never processed or showed its editor frees everything: the
// sanitizer build's leak check covers what this test leaves behind.
TEST(Creation, CreateAndDestroyLeavesNothing)
{
    for (int i = 0; i < 3; ++i) {
        TarvixDuskline* plug = CreateTarvixDuskline();
        IPlugBase* asBase = plug;
        delete asBase; // the framework deletes through its base
    }
    PlugPtr processed = MakePreparedPlug();
    StereoBlock block(256);
    block.FillSine(0.5, 440, 44100);
    block.Run(*processed);
}

} // namespace
