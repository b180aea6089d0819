// The graphics context: a fixed-size off-screen RGBA surface, the images and the control list
// of one editor. The surface is allocated only when a window or a draw pass first needs it; an
// editor that is never shown costs its controls and nothing more. The plug-in side reaches it
// through IGraphicsLink; a window layer shows its surface, forwards mouse events and shows its
// value menu and value prompt.
//
// Threads: controls are attached while the editor is built, before the context is shared.
// After that the IGraphicsLink operations are real-time safe (they only store atomics) and
// may come from the audio thread; drawing, mouse input and the pop-ups belong to the editor's
// thread.
#pragma once

#include "platform/graphics/DirtyRegion.h"
#include "platform/graphics/IBitmap.h"
#include "platform/graphics/IControl.h"
#include "platform/graphics/IGraphicsTypes.h"
#include "platform/graphics/IText.h"
#include "platform/graphics/IValuePopups.h"
#include "platform/graphics/Surface.h"
#include "platform/iplug/IGraphicsLink.h"

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class IPlugBase;
class TextRenderer;
struct DecodedImage;

class IGraphics : public IGraphicsLink {
public:
    // fps 0 selects the default of 25 frames per second (a 40 ms redraw timer).
    IGraphics(IPlugBase* plug, int width, int height, int fps = 0);
    ~IGraphics() override;
    IGraphics(const IGraphics&) = delete;
    IGraphics& operator=(const IGraphics&) = delete;

    IPlugBase* GetPlug() const { return plug_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int FPS() const { return fps_; }

    // Images. The image is looked up by the platform's image source (ImageSource.h) and
    // decoded once per process: every context shares the same immutable pixels (SharedImages),
    // and loading an id again returns them (with the frame count and direction of this call).
    // An image that is missing or cannot be decoded is reported (see Problems) and yields an
    // empty record, which draws nothing.
    IBitmap LoadIBitmap(int id, const char* path, int frames = 1, bool framesHorizontal = false);

    // Puts an IBitmapControl covering the whole image at index 0, drawn by plain copy and bound
    // to no parameter. Returns 0.
    int AttachBackground(int id, const char* path);
    // Appends a control (taking ownership) and returns its index, which is also its drawing
    // position: later controls are drawn over earlier ones.
    int AttachControl(IControl* control);
    int NControls() const { return static_cast<int>(controls_.size()); }
    // The control at an index, or nullptr outside the list.
    IControl* GetControl(int controlIdx) const;

    // IGraphicsLink: values and redraw marks from the plug-in side.
    void SetParameterFromPlug(int paramIdx, double normalizedValue) override;
    void SetControlFromPlug(int controlIdx, double normalizedValue) override;
    // Every control is flagged for the next draw pass (IControl::IsDirty says so) through one
    // flag of the context, and every value outside 0..1 is clamped: the processing marks
    // everything after every block, at a cost that does not grow with the control list.
    void SetAllControlsDirty() override;
    bool AllControlsMarkedDirty() const { return allDirty_.load(std::memory_order_acquire); }
    // A control stored a value outside 0..1: the next SetAllControlsDirty clamps the values.
    void NoteValueOutsideUnitRange() { valueOutsideUnitRange_.store(true, std::memory_order_release); }

    // Draw pass: claims every mark and repaints the area of each marked control whose picture
    // changed (where it is and where it was last drawn; showing, hiding and moving count as
    // changes), drawing all visible controls that meet that area in list order, clipped to it.
    // A marked control whose picture is unchanged costs nothing; a marked control without a
    // picture (IControl::HasPicture) has its Draw called all the same. Returns the repainted
    // area, empty when no picture changed.
    DirtyRegion Draw();
    // Repaints the whole surface and clears every dirty flag.
    void DrawAll();
    bool IsDirty() const;

    // The off-screen surface, allocated on the first call. A window layer calls this when its
    // window first opens; the draw passes call it themselves. Editor thread.
    Surface& EnsureSurface();
    bool HasSurface() const { return surface_ != nullptr; }
    // The surface as drawn so far; before anything allocated it, an empty one.
    const Surface& GetSurface() const;
    // Writes the surface (all transparent before anything was drawn) as a PNG file.
    bool WritePng(const char* path, std::string* error = nullptr) const;

    // Drawing primitives for controls, used during a draw pass.
    // Draws frame (0-based, top or left first) of the bitmap with its top-left corner at (x, y).
    void DrawBitmap(const IBitmap& bitmap, int frame, int x, int y, const IChannelBlend& blend);
    void DrawIText(const IText& style, const std::string& text, const IRECT& rect, float weight);
    // The rectangle DrawIText of the same text would touch (see TextRenderer::Bounds).
    IRECT TextBounds(const IText& style, const std::string& text, const IRECT& rect);

    // Mouse input from the window layer. A press goes to the last attached control that is
    // visible, not greyed and hit; drags and the release go to the control the press went to.
    // A double click arrives instead of the second press. Shift or Control make a knob's drag
    // ten times finer. A press or double click with the left button, and every wheel event,
    // on a control with a parameter is bracketed as one edit gesture for the host.
    void OnMouseDown(int x, int y, const IMouseMod& mod);
    void OnMouseDrag(int x, int y, const IMouseMod& mod);
    void OnMouseUp(int x, int y, const IMouseMod& mod);
    void OnMouseDblClick(int x, int y, const IMouseMod& mod);
    void OnMouseWheel(int x, int y, const IMouseMod& mod, int d);
    // The index of the control a press at (x, y) would reach, or -1.
    int FindControl(int x, int y) const;

    // Value menu: opened by a control for its parameter's display texts, the entry whose value
    // is the parameter's value read as a list index (truncated) ticked. Choosing an entry sets
    // the control and sends the value as a user edit.
    void OpenValueMenu(IControl* control);
    const IValueMenu* PendingMenu() const { return menu_ ? &*menu_ : nullptr; }
    void ChooseMenuEntry(int entry);
    void DismissMenu() { menu_.reset(); }

    // Value prompt: text entry for a control's parameter, starting from its display text. The
    // committed text is read as a display text (ignoring case) or else as a number in the
    // parameter's unit, clamped into its range; other text changes nothing.
    void OpenValuePrompt(IControl* control, const IText& style);
    const IValuePrompt* PendingPrompt() const { return prompt_ ? &*prompt_ : nullptr; }
    void CommitPrompt(const std::string& text);
    void DismissPrompt() { prompt_.reset(); }

    // What went wrong while loading images or fonts, one message per fault, each also written
    // to the standard error stream once.
    const std::vector<std::string>& Problems() const { return problems_; }

private:
    void Report(const std::string& message);
    int IndexOf(const IControl* control) const;
    void SendUserEdit(int controlIdx, double normalized);
    void DrawControls(const DirtyRegion& region);

    IPlugBase* plug_;
    int fps_;
    int width_;
    int height_;
    std::unique_ptr<Surface> surface_; // null until EnsureSurface
    // Declared before the controls, so controls are destroyed first. Null for an image that
    // could not be loaded (reported once).
    std::map<int, std::shared_ptr<const DecodedImage>> images_;
    std::unique_ptr<TextRenderer> text_;
    std::vector<std::unique_ptr<IControl>> controls_;
    // Editor thread only: where each control's picture was last drawn, and the control's
    // rectangle then.
    std::vector<IRECT> drawnRects_;
    std::vector<IRECT> placedRects_;
    // Per control, for the current draw pass (editor thread only): claimed by it, and drawn
    // by it.
    std::vector<char> marked_;
    std::vector<char> drawing_;
    std::atomic<bool> allDirty_ { false }; // every control marked; claimed by the draw pass
    std::atomic<bool> valueOutsideUnitRange_ { false };
    std::vector<std::string> problems_;
    int captured_ = -1; // control the pressed button went down on
    int gestureParam_ = -1; // parameter of the edit gesture the press opened
    int lastX_ = 0, lastY_ = 0;
    std::optional<IValueMenu> menu_;
    std::optional<IValuePrompt> prompt_;
};
