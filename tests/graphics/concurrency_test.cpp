// The audio thread writes control values, dirty marks and hide states while the editor's
// thread draws and reads the same controls. Run under ThreadSanitizer (TDL_TSAN) it must
// report nothing; in the normal suite it checks that the drawing stays consistent.
#include "graphics_test_support.h"

#include "platform/graphics/IBitmapControl.h"
#include "platform/graphics/IGraphics.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace gfxtest;

TEST(Concurrency, AudioThreadWritesWhileTheEditorDraws)
{
    RegisterTestImages();
    RecordingPlug plug;
    IGraphics g(&plug, 64, 48);
    g.AttachBackground(kBackground.id, kBackground.path);
    const IBitmap meter = g.LoadIBitmap(kMeter48.id, kMeter48.path, 48);
    constexpr int kMeters = 16;
    for (int i = 0; i < kMeters; ++i)
        g.AttachControl(new IBitmapControl(&plug, 2 + 3 * i, 10, meter));

    std::atomic<bool> done { false };
    std::thread audio([&] {
        for (int block = 0; block < 2000; ++block) {
            for (int i = 1; i <= kMeters; ++i)
                g.SetControlFromPlug(i, ((block + i) % 48) / 47.0);
            g.GetControl(kMeters)->Hide(block % 2 == 0);
            g.GetControl(kMeters - 1)->MoveKeepingSize(2 + 3 * (kMeters - 2), 10 + block % 3);
            g.SetAllControlsDirty();
        }
        done = true;
    });
    int passes = 0;
    while (!done || passes == 0) {
        g.Draw();
        ++passes;
    }
    audio.join();

    // After the writer stops, one more pass shows exactly the last values.
    g.Draw();
    const int lastBlock = 1999;
    for (int i = 1; i < kMeters - 1; ++i) {
        const int frame = (lastBlock + i) % 48;
        EXPECT_EQ(g.GetSurface().PixelAt(2 + 3 * (i - 1), 10).R, 5 * frame) << "meter " << i;
    }
    EXPECT_TRUE(g.GetControl(kMeters)->IsHidden() == (lastBlock % 2 == 0));
}
