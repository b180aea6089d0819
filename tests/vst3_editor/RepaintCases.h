// The redraw-tick cases the window layers of both platforms are held to, ticked by hand through
// a small host of the test's (Editor): Tick() runs one redraw tick, Sent() gives the rectangles
// it sent to the window, WindowDiffersFromSurface() counts the window's pixels that differ from
// the surface, SetParentShown(bool) shows or hides the host's window and IsHidden() tells what
// the layer saw.
#pragma once

#include "core/ParamIndex.h"
#include "tests/vst3_editor/EditorPlugin.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace editor_test {

// Pixels of the surface that a full redraw would change (the surface is put back after).
inline int SurfaceDiffersFromFullRedraw(IGraphics& g)
{
    const Surface before = g.GetSurface();
    g.DrawAll();
    const Surface& after = g.GetSurface();
    int differing = 0;
    for (int i = 0; i < after.StrideBytes() * after.Height(); i += 4)
        differing += std::memcmp(after.Pixels() + i, before.Pixels() + i, 4) != 0;
    g.EnsureSurface() = before; // as the window shows it
    return differing;
}

// Ticks until a tick sends nothing (at most 10).
template <class Editor> void SettleTicks(Editor& editor)
{
    for (int i = 0; i < 10; ++i) {
        editor.Tick();
        if (editor.Sent().Empty())
            return;
    }
}

inline bool IsMeter(const IControl& c)
{
    return c.ParamIdx() < 0 && c.GetRECT().H() >= 160 && c.GetRECT().W() <= 16;
}

// True when rect lies within the box around the meters it meets: meters' rectangles merged.
inline bool InMetersBox(const IRECT& rect, const IGraphics& g)
{
    IRECT box;
    for (int i = 0; i < g.NControls(); ++i) {
        if (IsMeter(*g.GetControl(i)) && g.GetControl(i)->GetRECT().Intersects(rect))
            box = box.Union(g.GetControl(i)->GetRECT());
    }
    return box.Intersection(rect) == rect;
}

// From a still window (meters at rest), each change sends only the rectangles it may touch, or
// nothing; after every case the window equals the surface and the surface a full redraw.
template <class Editor> void ExpectEachTickSendsOnlyWhatChanged(LocalPlugin& plugin, Editor& editor)
{
    IGraphics& g = plugin.Graphics();
    // The "Input Gain" knob part and caption part, (24, 45) - (104, 137), and the few pixels
    // around them that a caption's text may reach.
    const IRECT inputGainKnob(20, 41, 108, 141);
    // The strip the three panels share in every order (a caption's text may reach a pixel or two
    // beyond a panel's edge).
    const IRECT panels(125, 16, 901, 16 + 466);
    struct Case {
        const char* what;
        std::function<void()> change;
        // Every rectangle sent must lie within what this accepts; none: nothing may be sent.
        std::function<bool(const IRECT&)> allowed;
        int ticks = 1;
    };
    const Case cases[] = {
        { "nothing changed", [] {}, nullptr },
        { "silence after the meters fell", [&] { EXPECT_TRUE(plugin.ProcessSilence(10)); }, nullptr },
        { "every control marked", [&] { g.SetAllControlsDirty(); }, nullptr },
        { "one knob turned", [&] { plugin.Controller()->setParamNormalized(ParamIndex::InputGain, 0.8); },
            [&](const IRECT& r) { return inputGainKnob.Intersection(r) == r; } },
        { "meters moving", [&] { EXPECT_TRUE(plugin.ProcessBlocks(8)); },
            [&](const IRECT& r) { return InMetersBox(r, g); } },
        { "a module greyed", [&] { plugin.Controller()->setParamNormalized(ParamIndex::Dyn1On, 0.0); },
            [&](const IRECT& r) { return panels.Intersection(r) == r; }, 3 },
        { "the routing changed", [&] { plugin.Controller()->setParamNormalized(ParamIndex::Routing, 1.0); },
            [&](const IRECT& r) { return panels.Intersection(r) == r; }, 3 },
    };
    // Four seconds of silence let every meter and hold fall to rest.
    const int restBlocks = 48000 * 4 / LocalPlugin::kBlock;
    ASSERT_TRUE(plugin.ProcessSilence(restBlocks));
    SettleTicks(editor);
    for (const Case& c : cases) {
        c.change();
        bool sentAny = false;
        for (int t = 0; t < c.ticks; ++t) {
            editor.Tick();
            for (const IRECT& r : editor.Sent()) {
                sentAny = true;
                EXPECT_TRUE(c.allowed && c.allowed(r))
                    << c.what << ": sent " << r.L << "," << r.T << " - " << r.R << "," << r.B;
            }
        }
        EXPECT_EQ(sentAny, c.allowed != nullptr) << c.what;
        EXPECT_EQ(editor.WindowDiffersFromSurface(), 0) << c.what;
        SettleTicks(editor);
        EXPECT_EQ(SurfaceDiffersFromFullRedraw(g), 0) << c.what;
        EXPECT_EQ(editor.WindowDiffersFromSurface(), 0) << c.what;
        ASSERT_TRUE(plugin.ProcessSilence(restBlocks));
        SettleTicks(editor);
    }
}

// While the host's window is hidden, ticks send nothing and the marks wait; shown again, the
// window equals the surface and the surface a full redraw.
template <class Editor> void ExpectNothingSentWhileHidden(LocalPlugin& plugin, Editor& editor)
{
    IGraphics& g = plugin.Graphics();
    SettleTicks(editor);
    editor.SetParentShown(false);
    editor.Tick();
    EXPECT_TRUE(editor.IsHidden());
    plugin.Controller()->setParamNormalized(ParamIndex::InputGain, 0.9);
    plugin.Controller()->setParamNormalized(ParamIndex::Routing, 0.6);
    for (int t = 0; t < 5; ++t) {
        ASSERT_TRUE(plugin.ProcessBlocks(4));
        editor.Tick();
        EXPECT_TRUE(editor.Sent().Empty());
    }
    EXPECT_TRUE(g.IsDirty());

    editor.SetParentShown(true);
    editor.Tick();
    EXPECT_FALSE(editor.IsHidden());
    SettleTicks(editor);
    EXPECT_EQ(editor.WindowDiffersFromSurface(), 0);
    EXPECT_EQ(SurfaceDiffersFromFullRedraw(g), 0);
}

} // namespace editor_test
