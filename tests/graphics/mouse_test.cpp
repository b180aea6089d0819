// Mouse behaviour of each control class, hit testing past greyed, hidden and target-less
// controls, and the host's edit gesture around user edits.
#include "graphics_test_support.h"

#include "platform/graphics/IBitmapControl.h"
#include "platform/graphics/IFaderControl.h"
#include "platform/graphics/IGraphics.h"
#include "platform/graphics/IKnobMultiControl.h"
#include "platform/graphics/ISwitchControl.h"
#include "platform/graphics/ITextControl.h"

#include <gtest/gtest.h>

#include <functional>

using namespace gfxtest;

namespace {

// Designated initializers set only the named flags; the other flags keep their defaults.
constexpr IMouseMod kLeft { .L = true };
constexpr IMouseMod kRight { .R = true };
constexpr IMouseMod kLeftShift { .L = true, .S = true };
constexpr IMouseMod kLeftControl { .L = true, .C = true };
constexpr IMouseMod kShift { .S = true };

enum class Kind { Switch2, Switch1, Switch4, Selector, Knob, Fader, Caption, PopUp, Bitmap };
enum class Popup { None, Menu, Prompt };

// Every control built by MakeControl has its top-left corner at (10, 10).
constexpr int kX = 10, kY = 10;

// Returns a new control that the caller hands to AttachControl. Switch1 is a switch given the
// one-frame kSolid image.
IControl* MakeControl(Kind kind, IPlugBase* plug, IGraphics& g)
{
    const auto load = [&](const TestImage& i) { return g.LoadIBitmap(i.id, i.path, i.frames); };
    switch (kind) {
    case Kind::Switch2:
        return new ISwitchControl(plug, kX, kY, kOnOff, load(kStrip2));
    case Kind::Switch1:
        return new ISwitchControl(plug, kX, kY, kOnOff, load(kSolid));
    case Kind::Switch4:
        return new ISwitchControl(plug, kX, kY, kType, load(kStrip4));
    case Kind::Selector:
        return new ISwitchFramesControl(plug, kX, kY, kType, load(kSelector));
    case Kind::Knob:
        return new IKnobMultiControl(plug, kX, kY, kGain, load(kKnob80));
    case Kind::Fader:
        return new IFaderControl(plug, kX, kY, 160, kGain, load(kHandle));
    case Kind::Caption:
        return new ICaptionControl(plug, IRECT(kX, kY, kX + 80, kY + 12), kGain, IText());
    case Kind::PopUp:
        return new ISwitchPopUpControl(plug, kX, kY, kRouting, load(kSolid));
    case Kind::Bitmap:
        return new IBitmapControl(plug, kX, kY, load(kStrip4));
    }
    return nullptr;
}

void Click(IGraphics& g, int x, int y, const IMouseMod& mod = kLeft)
{
    g.OnMouseDown(x, y, mod);
    g.OnMouseUp(x, y, mod);
}

// The press always uses a plain left button. Shift or Control in mod applies only to the drag and
// the release, 5 px inside the control.
void Drag(IGraphics& g, int dy, const IMouseMod& mod = kLeft)
{
    g.OnMouseDown(kX + 5, kY + 5, kLeft);
    g.OnMouseDrag(kX + 5, kY + 5 + dy, mod);
    g.OnMouseUp(kX + 5, kY + 5 + dy, mod);
}

// start is applied with SetValueFromPlug before act runs, and the sets counts show it adds no
// "set" event.
struct Case {
    const char* name;
    Kind kind;
    double start;
    std::function<void(IGraphics&)> act;
    double value; // the control's value afterwards
    int sets; // user edits sent
    Popup popup = Popup::None;
};

// Knob drags are 320 px per full range: 80 px up adds 0.25, 20 px down subtracts 0.0625 to give
// 0.4375, and Shift or Control gives 80 / 3200 = 0.025. Selector clicks pick 16-px bands with
// value strip / 3 (row 40 is band 2). Fader wheel notches are 0.01, or 0.001 with Shift.
const Case kCases[] = {
    { "two-frame switch turns on", Kind::Switch2, 0.0, [](IGraphics& g) { Click(g, kX, kY); }, 1.0, 1 },
    { "two-frame switch turns off", Kind::Switch2, 1.0, [](IGraphics& g) { Click(g, kX, kY); }, 0.0, 1 },
    { "double click is one more click", Kind::Switch2, 1.0,
        [](IGraphics& g) {
            // The click turns the switch off (1 to 0), and the double click counts as another
            // click back to 1, giving two set events.
            Click(g, kX, kY);
            g.OnMouseDblClick(kX, kY, kLeft);
        },
        1.0, 2 },
    { "one-frame switch steps by 1", Kind::Switch1, 0.0, [](IGraphics& g) { Click(g, kX, kY); }, 1.0, 1 },
    { "one-frame switch wraps to 0", Kind::Switch1, 1.0, [](IGraphics& g) { Click(g, kX, kY); }, 0.0, 1 },
    { "four-frame switch steps a third", Kind::Switch4, 1.0 / 3, [](IGraphics& g) { Click(g, kX, kY); },
        2.0 / 3, 1 },
    { "four-frame switch wraps after the last", Kind::Switch4, 1.0, [](IGraphics& g) { Click(g, kX, kY); },
        0.0, 1 },
    { "right click on a switch opens the menu", Kind::Switch2, 0.0,
        [](IGraphics& g) { Click(g, kX, kY, kRight); }, 0.0, 0, Popup::Menu },
    { "selector: 15 px down is strip 0", Kind::Selector, 1.0, [](IGraphics& g) { Click(g, kX + 3, kY + 15); },
        0.0, 1 },
    { "selector: 40 px down is strip 2", Kind::Selector, 0.0, [](IGraphics& g) { Click(g, kX + 3, kY + 40); },
        2.0 / 3, 1 },
    { "selector: right click on strip 3", Kind::Selector, 0.0,
        [](IGraphics& g) { Click(g, kX + 47, kY + 63, kRight); }, 1.0, 1 },
    { "selector: double click on strip 1", Kind::Selector, 0.0,
        [](IGraphics& g) { g.OnMouseDblClick(kX, kY + 16, kLeft); }, 1.0 / 3, 1 },
    { "knob: 80 px up adds a quarter", Kind::Knob, 0.5, [](IGraphics& g) { Drag(g, -80); }, 0.75, 1 },
    { "knob: 20 px down", Kind::Knob, 0.5, [](IGraphics& g) { Drag(g, 20); }, 0.4375, 1 },
    { "knob: Shift is ten times finer", Kind::Knob, 0.5, [](IGraphics& g) { Drag(g, -80, kLeftShift); },
        0.525, 1 },
    { "knob: Control is ten times finer", Kind::Knob, 0.5, [](IGraphics& g) { Drag(g, -80, kLeftControl); },
        0.525, 1 },
    { "knob: clamped at 1", Kind::Knob, 0.9, [](IGraphics& g) { Drag(g, -400); }, 1.0, 1 },
    { "knob: a click alone changes nothing", Kind::Knob, 0.5, [](IGraphics& g) { Click(g, kX, kY); }, 0.5,
        0 },
    { "fader: handle centre at the top is 1", Kind::Fader, 0.0, [](IGraphics& g) { Click(g, kX, kY + 18); },
        1.0, 1 },
    { "fader: lowest handle centre is 0", Kind::Fader, 1.0, [](IGraphics& g) { Click(g, kX, kY + 141); }, 0.0,
        1 },
    { "fader: row 59", Kind::Fader, 0.0, [](IGraphics& g) { Click(g, kX, kY + 59); }, 1.0 - 41.0 / 123, 1 },
    { "fader: top row clamps to 1", Kind::Fader, 0.5, [](IGraphics& g) { Click(g, kX, kY); }, 1.0, 1 },
    { "fader: drag follows the pointer", Kind::Fader, 0.0,
        [](IGraphics& g) {
            // The 37-px handle on a 160-px fader leaves 123 px of travel: centre row 18 is 1, row
            // 141 is 0, and row 59 is 1 - 41/123. Dragging to row 300 lies below the lowest centre
            // and clamps to 0.
            g.OnMouseDown(kX, kY + 141, kLeft);
            g.OnMouseDrag(kX, kY + 100, kLeft);
            g.OnMouseDrag(kX, kY + 300, kLeft);
            g.OnMouseUp(kX, kY + 300, kLeft);
        },
        0.0, 2 },
    { "fader: double click resets the default", Kind::Fader, 0.0,
        [](IGraphics& g) { g.OnMouseDblClick(kX, kY + 141, kLeft); }, 60.0 / 90, 1 },
    { "fader: wheel", Kind::Fader, 0.5, [](IGraphics& g) { g.OnMouseWheel(kX, kY + 5, {}, 2); }, 0.52, 1 },
    { "fader: fine wheel", Kind::Fader, 0.5, [](IGraphics& g) { g.OnMouseWheel(kX, kY + 5, kShift, -1); },
        0.499, 1 },
    { "fader: right click opens the prompt", Kind::Fader, 0.5,
        [](IGraphics& g) { Click(g, kX, kY + 5, kRight); }, 0.5, 0, Popup::Prompt },
    { "caption: click opens the prompt", Kind::Caption, 0.5, [](IGraphics& g) { Click(g, kX, kY); }, 0.5, 0,
        Popup::Prompt },
    { "caption: right click opens the prompt", Kind::Caption, 0.5,
        [](IGraphics& g) { Click(g, kX, kY, kRight); }, 0.5, 0, Popup::Prompt },
    { "caption: double click opens the prompt", Kind::Caption, 0.5,
        [](IGraphics& g) { g.OnMouseDblClick(kX, kY, kLeft); }, 0.5, 0, Popup::Prompt },
    { "pop-up: click opens the menu", Kind::PopUp, 0.0, [](IGraphics& g) { Click(g, kX, kY); }, 0.0, 0,
        Popup::Menu },
    { "bitmap: ignores every button", Kind::Bitmap, 0.5,
        [](IGraphics& g) {
            // None of these inputs change the plain bitmap control's value or send any edit.
            Click(g, kX, kY);
            Click(g, kX, kY, kRight);
            g.OnMouseDblClick(kX, kY, kLeft);
            g.OnMouseWheel(kX, kY, {}, 1);
        },
        0.5, 0 },
};

TEST(Mouse, EachControlAnswersAsItsClassDoes)
{
    RegisterTestImages();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A fresh plug and context for each case keep event counts and pending pop-ups from
        // carrying over between cases.
        RecordingPlug plug;
        IGraphics g(&plug, 200, 400);
        IControl* control = MakeControl(c.kind, &plug, g);
        g.AttachControl(control);
        control->SetValueFromPlug(c.start);
        c.act(g);

        EXPECT_NEAR(control->GetValue(), c.value, 1e-12);
        EXPECT_EQ(static_cast<int>(plug.Sets().size()), c.sets);
        // Controls with no parameter are skipped. The 0.0011 tolerance is about one gain step, 0.1
        // / 90.
        if (c.sets > 0 && control->ParamIdx() >= 0) {
            const IParam* param = plug.GetParam(control->ParamIdx());
            EXPECT_NEAR(param->Normalized(), c.value, 0.0011) << "the parameter took the value";
        }
        // Each case must leave exactly the expected kind of pop-up pending and no other.
        EXPECT_EQ(g.PendingMenu() != nullptr, c.popup == Popup::Menu);
        EXPECT_EQ(g.PendingPrompt() != nullptr, c.popup == Popup::Prompt);
    }
}

TEST(Mouse, UserEditsAreBracketedAsOneGestureForTheHost)
{
    RegisterTestImages();
    RecordingPlug plug;
    IGraphics g(&plug, 200, 400);
    g.AttachControl(MakeControl(Kind::Switch2, &plug, g));
    IControl* knob = MakeControl(Kind::Knob, &plug, g);
    // At kX the 80-px knob would overlap the switch, so it is moved to start at (100, 10), where
    // the press at (110, 20) hits it.
    knob->MoveKeepingSize(100, 10);
    g.AttachControl(knob);
    knob->SetValueFromPlug(0.5);

    Click(g, kX, kY);
    g.OnMouseDown(110, 20, kLeft);
    g.OnMouseDrag(110, 0, kLeft);
    g.OnMouseDrag(110, -20, kLeft);
    g.OnMouseUp(110, -20, kLeft);
    // The switch click is one begin/end pair. Each 20-px knob drag step adds 0.0625 (0.5 to 0.5625
    // to 0.625) and logs "apply" before "set", and the release closes the gesture with "end".
    const std::vector<std::string> expected = {
        "begin 0",
        "apply 0",
        SetEvent(kOnOff, 1.0),
        "end 0",
        "begin 2",
        "apply 2",
        SetEvent(kGain, 0.5625),
        "apply 2",
        SetEvent(kGain, 0.625),
        "end 2",
    };
    EXPECT_EQ(plug.events, expected);
}

TEST(Mouse, PressGoesToTheLastVisibleUngreyedControlHit)
{
    RegisterTestImages();
    RecordingPlug plug;
    IGraphics g(&plug, 64, 64);
    const auto strip = [&] { return g.LoadIBitmap(kStrip4.id, kStrip4.path, 4); };
    g.AttachBackground(kBackground.id, kBackground.path);
    g.AttachControl(new IBitmapControl(&plug, 10, 10, strip())); // 1
    g.AttachControl(new IBitmapControl(&plug, 14, 14, strip())); // 2, over 1
    const int greyed = g.AttachControl(new IBitmapControl(&plug, 30, 10, strip())); // 3
    g.AttachControl(new IBitmapControl(&plug, 40, 10, strip())); // 4
    const int hidden = g.AttachControl(new IBitmapControl(&plug, 40, 10, strip())); // 5, over 4
    IControl* targetless = new IControl(&plug, IRECT(10, 30, 30, 50)); // 6
    // An empty target rectangle keeps the control from being hit even though its drawn area covers
    // (15, 35).
    targetless->SetTargetRECT(IRECT());
    g.AttachControl(targetless);
    g.GetControl(greyed)->GreyOut(true);
    g.GetControl(hidden)->Hide(true);

    const struct {
        int x, y, expected;
    } cases[] = {
        { 11, 11, 1 }, { 15, 15, 2 }, { 21, 21, 2 }, { 22, 22, 0 }, // right and bottom exclusive
        { 31, 11, 0 }, // greyed: falls through
        { 41, 11, 4 }, // hidden: falls through
        { 15, 35, 0 }, // empty mouse target
        { 64, 10, -1 }, { -1, 10, -1 }, // outside everything
    };
    // FindControl returns the attach index, with the background at 0. The 8-px strips make right
    // and bottom edges exclusive (control 2 covers 14 to 21), and points outside the 64 x 64
    // context give -1.
    for (const auto& c : cases)
        EXPECT_EQ(g.FindControl(c.x, c.y), c.expected) << c.x << ", " << c.y;

    g.GetControl(greyed)->GreyOut(false);
    g.GetControl(hidden)->Hide(false);
    // Once ungreyed and shown, these controls are hit again ahead of those beneath them.
    EXPECT_EQ(g.FindControl(31, 11), greyed);
    EXPECT_EQ(g.FindControl(41, 11), hidden);
}

} // namespace
