// The control base of the graphics layer: a drawing rectangle and a mouse-target rectangle,
// a normalised value (0..1), an optional bound parameter, grey-out, hiding and a blend
// setting. The graphics context owns every attached control, draws the list in order and
// routes mouse events to it.
//
// A control remembers the picture it last drew (its frame or text, and its blend weight), so
// that the draw pass repaints a marked control only when its picture changed.
//
// Threads: value, dirty flag, grey and hidden state, blend weight and both rectangles are
// atomics; the picture memory belongs to the editor's thread. The plug-in side may set values,
// mark dirty, hide, grey and move from the audio thread (meters, parameter changes under the
// plug-in's lock) while the editor's thread draws; mouse handling and drawing happen on the
// editor's thread only.
#pragma once

#include "platform/graphics/IGraphicsTypes.h"

#include <atomic>
#include <cstdint>

class IGraphics;
class IParam;
class IPlugBase;

class IControl {
public:
    // The control starts with both rectangles equal to rect, value 0, not greyed, visible.
    // paramIdx < 0 means no parameter.
    IControl(IPlugBase* plug, const IRECT& rect, int paramIdx = -1, IChannelBlend blend = {});
    IControl(const IControl&) = delete;
    IControl& operator=(const IControl&) = delete;

    virtual ~IControl();

    // Mouse handlers, called by the graphics context for the control under the pointer (or
    // for the control the pressed button went down on). The base ignores every event.
    virtual void OnMouseDown(int x, int y, const IMouseMod& mod);
    virtual void OnMouseUp(int x, int y, const IMouseMod& mod);
    // dX and dY: movement since the previous event, downwards positive.
    virtual void OnMouseDrag(int x, int y, int dX, int dY, const IMouseMod& mod);
    virtual void OnMouseDblClick(int x, int y, const IMouseMod& mod);
    // d: wheel notches, positive away from the user.
    virtual void OnMouseWheel(int x, int y, const IMouseMod& mod, int d);

    // Draws the control on the context's surface; returns true when it drew. The base draws
    // nothing.
    virtual bool Draw(IGraphics& graphics);

    // The plug-in side's value: stored, and the control marked dirty, when it differs from the
    // value held. Nothing is sent back to the plug-in. Real-time safe.
    virtual void SetValueFromPlug(double value);

    // Grey-out: blend weight 0.25 while greyed, 1.0 otherwise; a greyed control takes no mouse
    // input. Marks the control dirty without sending its value.
    virtual void GreyOut(bool greyed);

    // A hidden control is neither drawn nor hit. Marks the control dirty without sending.
    virtual void Hide(bool hidden);

    // True when (x, y) lies in the mouse-target rectangle.
    virtual bool IsHit(int x, int y) const;

    // Flags the control for the next draw pass. With pushParamToPlug and a bound parameter,
    // the value is first clamped to 0..1 and sent as a user edit (the plug-in's
    // parameter-change handler runs; the host is told).
    virtual void SetDirty(bool pushParamToPlug = true);

    // Puts the drawing rectangle's top-left corner at (x, y), keeping its size, and makes the
    // mouse target equal to it. Sends nothing and marks nothing dirty.
    virtual void MoveKeepingSize(int x, int y);

    // Value stored and sent as a user edit when it differs from the value held.
    void SetValueIfChanged(double value);
    // Value stored and sent as a user edit (the value menu and the value prompt).
    void SetValueFromUserInput(double value);

    double GetValue() const { return value_.load(std::memory_order_relaxed); }
    int ParamIdx() const { return paramIdx_; }
    // The bound parameter record, or nullptr.
    IParam* GetParam() const;
    IPlugBase* GetPlug() const { return plug_; }

    IRECT GetRECT() const { return Load(rect_); }
    IRECT GetTargetRECT() const { return Load(target_); }
    // Sets only the drawing rectangle (the target stays as it is).
    void SetRECT(const IRECT& rect) { Store(rect_, rect); }
    void SetTargetRECT(const IRECT& rect) { Store(target_, rect); }

    bool IsGreyed() const { return greyed_.load(); }
    bool IsHidden() const { return hidden_.load(); }
    // True when the control is flagged for the next draw pass, by its own mark or by the
    // context's mark of every control.
    bool IsDirty() const;
    // Reads and clears the control's own dirty flag: the draw pass's claim on the control (the
    // context's mark of every control is claimed by the draw pass itself).
    bool TakeDirty() { return dirty_.exchange(false); }
    // Marks the control for the next draw pass: a release store (the draw pass's exchange
    // acquires it), not a full barrier.
    void MarkDirty() { dirty_.store(true, std::memory_order_release); }
    float BlendWeight() const { return weight_.load(std::memory_order_relaxed); }
    IChannelBlend Blend() const { return { method_, BlendWeight() }; }

    // Clamps the value into 0..1, marking and sending nothing: the context's mark of every
    // control does this to each control that may hold a value outside 0..1. Real-time safe.
    void ClampValue();
    // A NaN is not outside: clamping leaves it as it is.
    static bool IsOutsideUnitRange(double value) { return value < 0.0 || value > 1.0; }

    // The context this control is attached to; set by attaching, nullptr before.
    IGraphics* GetGUI() const { return graphics_; }
    void SetGUI(IGraphics* graphics) { graphics_ = graphics; }

    // Picture memory, used by the draw pass on the editor's thread. A control without a
    // picture (one that only leads others and draws nothing) has its Draw called whenever it
    // is marked, and its rectangle is never repainted for it.
    virtual bool HasPicture() const { return true; }
    // The rectangle the picture may cover: the drawing rectangle, or more for a text wider
    // than it.
    virtual IRECT PictureRECT() const { return GetRECT(); }
    // True when Draw would now put other pixels in the rectangle than at the last
    // NotePictureDrawn, or when the picture is unknown.
    virtual bool PictureChanged() const;
    // The control was just drawn whole: remembers what it showed.
    virtual void NotePictureDrawn();
    // The pixels shown are not one picture (drawn in part): the next mark repaints it.
    void ForgetPicture() { pictureKnown_ = false; }

    static constexpr float kGreyedWeight = 0.25f;

protected:
    // What the picture depends on besides the blend weight, as one number: here the value
    // itself; a strip control gives its frame, a fader its handle's row, a text control
    // nothing (its text is compared).
    virtual std::int64_t PictureKey() const;

    // Stores a value without marking anything. A value outside 0..1 is reported to the
    // context, whose next mark of every control clamps it.
    void StoreValue(double value);

private:
    struct AtomicRect {
        std::atomic<int> l { 0 }, t { 0 }, r { 0 }, b { 0 };
    };
    static IRECT Load(const AtomicRect& a);
    static void Store(AtomicRect& a, const IRECT& rect);

    IPlugBase* plug_;
    IGraphics* graphics_ = nullptr;
    const int paramIdx_;
    const IChannelBlend::Method method_;
    AtomicRect rect_;
    AtomicRect target_;
    std::atomic<double> value_ { 0.0 };
    std::atomic<float> weight_;
    std::atomic<bool> dirty_ { true };
    std::atomic<bool> greyed_ { false };
    std::atomic<bool> hidden_ { false };
    // Editor thread only.
    bool pictureKnown_ = false;
    std::int64_t drawnKey_ = 0;
    float drawnWeight_ = 0.0f;
};
