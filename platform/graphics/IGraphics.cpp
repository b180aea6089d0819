/*
 * Holds the controls, caches decoded images by id and paints changed areas onto a surface created
 * on first use. AttachControl appends a control and AttachBackground inserts one at index 0;
 * either way drawnRects_, placedRects_, marked_ and drawing_ grow with controls_ and keep its
 * length. Draw collects each marked control's old and new picture rectangles into a DirtyRegion
 * and hands it to DrawControls. DrawControls clears that region and redraws the controls in it
 * rectangle by rectangle; DrawAll does the same for the whole window. Each distinct problem is
 * printed to stderr once.
 */
#include "platform/graphics/IGraphics.h"

#include "platform/graphics/IBitmapControl.h"
#include "platform/graphics/ImageSource.h"
#include "platform/graphics/PngCodec.h"
#include "platform/graphics/SharedImages.h"
#include "platform/graphics/TextRenderer.h"

#include <algorithm>
#include <cstdio>

namespace {
// Used when the caller passes a frame rate of zero or less.
constexpr int kDefaultFps = 25;

std::string ImageName(int id, const char* path)
{
    return "image " + std::to_string(id) + " (" + (path ? path : "") + ")";
}
} // namespace

IGraphics::IGraphics(IPlugBase* plug, int width, int height, int fps)
    : plug_(plug)
    , fps_(fps > 0 ? fps : kDefaultFps)
    , width_(width)
    , height_(height)
{
}

IGraphics::~IGraphics() = default;

void IGraphics::Report(const std::string& message)
{
    // A message already reported is neither stored nor printed again.
    if (std::find(problems_.begin(), problems_.end(), message) != problems_.end())
        return;
    problems_.push_back(message);
    std::fprintf(stderr, "graphics: %s\n", message.c_str());
}

IBitmap IGraphics::LoadIBitmap(int id, const char* path, int frames, bool framesHorizontal)
{
    auto it = images_.find(id);
    if (it == images_.end()) {
        std::shared_ptr<const DecodedImage> decoded;
        ImageFileBytes found;
        std::string missing;
        if (!FindImageFile(id, path, &found, &missing)) {
            Report(ImageName(id, path) + " " + missing);
        } else {
            std::string why;
            decoded = DecodeShared(found, &why);
            if (!decoded)
                Report(ImageName(id, path) + " could not be decoded: " + why);
        }
        // A failure is cached too, so it is reported once and not retried.
        it = images_.emplace(id, std::move(decoded)).first;
    }
    IBitmap bitmap;
    // A frame count of zero or less becomes 1. A failed image leaves image null and W, H at 0, so
    // the record is Empty and draws nothing.
    bitmap.N = frames > 0 ? frames : 1;
    bitmap.framesHorizontal = framesHorizontal;
    if (const DecodedImage* image = it->second.get()) {
        bitmap.image = image;
        bitmap.W = image->width;
        bitmap.H = image->height;
    }
    return bitmap;
}

int IGraphics::AttachBackground(int id, const char* path)
{
    const IBitmap bitmap = LoadIBitmap(id, path, 1, false);
    auto background = std::make_unique<IBitmapControl>(
        plug_, 0, 0, bitmap, IChannelBlend { IChannelBlend::Method::Copy, 1.0f });
    background->SetGUI(this);
    // Put first in the list, so it is drawn beneath every other control.
    controls_.insert(controls_.begin(), std::move(background));
    drawnRects_.insert(drawnRects_.begin(), IRECT());
    placedRects_.insert(placedRects_.begin(), IRECT());
    marked_.push_back(0);
    drawing_.push_back(0);
    return 0;
}

int IGraphics::AttachControl(IControl* control)
{
    control->SetGUI(this);
    // A value already outside 0..1 was stored before the control had a context, so it is reported
    // here.
    if (IControl::IsOutsideUnitRange(control->GetValue()))
        NoteValueOutsideUnitRange();
    controls_.emplace_back(control);
    drawnRects_.emplace_back();
    placedRects_.emplace_back();
    marked_.push_back(0);
    drawing_.push_back(0);
    return NControls() - 1;
}

IControl* IGraphics::GetControl(int controlIdx) const
{
    return controlIdx >= 0 && controlIdx < NControls() ? controls_[controlIdx].get() : nullptr;
}

int IGraphics::IndexOf(const IControl* control) const
{
    for (int i = 0; i < NControls(); ++i) {
        if (controls_[i].get() == control)
            return i;
    }
    return -1;
}

void IGraphics::SetParameterFromPlug(int paramIdx, double normalizedValue)
{
    // Every control bound to the parameter receives the value, so two controls on one parameter
    // stay in step.
    for (const auto& control : controls_) {
        if (control->ParamIdx() == paramIdx)
            control->SetValueFromPlug(normalizedValue);
    }
}

void IGraphics::SetControlFromPlug(int controlIdx, double normalizedValue)
{
    if (IControl* control = GetControl(controlIdx))
        control->SetValueFromPlug(normalizedValue);
}

void IGraphics::SetAllControlsDirty()
{
    // Clamping runs before the mark is published, and only when some value was reported outside
    // 0..1.
    if (valueOutsideUnitRange_.exchange(false, std::memory_order_acquire)) {
        for (const auto& control : controls_)
            control->ClampValue();
    }
    allDirty_.store(true, std::memory_order_release);
}

bool IGraphics::IsDirty() const
{
    return AllControlsMarkedDirty()
        || std::any_of(controls_.begin(), controls_.end(), [](const auto& c) { return c->IsDirty(); });
}

DirtyRegion IGraphics::Draw()
{
    // The mark is claimed with an exchange, so a mark set while this pass runs survives for the
    // next one.
    const bool all = allDirty_.exchange(false, std::memory_order_acquire);
    DirtyRegion region;
    for (int i = 0; i < NControls(); ++i) {
        IControl& control = *controls_[i];
        // Every control's own flag is claimed, also when the context's mark covers it. A control
        // moved since it was drawn counts as marked: moving marks nothing by itself.
        const bool marked = control.TakeDirty() || all;
        const bool moved = !control.IsHidden() && control.GetRECT() != placedRects_[i];
        marked_[i] = marked || moved;
        if (!marked_[i] || !control.HasPicture())
            continue;
        const IRECT now = control.IsHidden() ? IRECT() : control.PictureRECT();
        // The old rectangle is added so the old picture is cleared, and the new one so the new
        // picture is painted. For a hidden control the new rectangle is empty and Add ignores it,
        // so only the old area is cleared.
        if (now != drawnRects_[i] || (!now.Empty() && control.PictureChanged())) {
            region.Add(now);
            region.Add(drawnRects_[i]);
        }
    }
    // Pictures reaching past the window add no area outside it.
    region.ClipTo(IRECT(0, 0, Width(), Height()));
    DrawControls(region);
    return region;
}

void IGraphics::DrawAll()
{
    // The whole window is redrawn, so the context's mark is simply cleared. Each control's own
    // flag is still claimed into marked_, which the pass over controls without a picture reads.
    allDirty_.store(false, std::memory_order_relaxed);
    for (int i = 0; i < NControls(); ++i)
        marked_[i] = controls_[i]->TakeDirty();
    DrawControls(DirtyRegion(IRECT(0, 0, Width(), Height())));
}

Surface& IGraphics::EnsureSurface()
{
    if (!surface_)
        surface_ = std::make_unique<Surface>(width_, height_);
    return *surface_;
}

const Surface& IGraphics::GetSurface() const
{
    // A shared zero-size surface is returned before anything has been drawn.
    static const Surface kNone(0, 0);
    return surface_ ? *surface_ : kNone;
}

bool IGraphics::WritePng(const char* path, std::string* error) const
{
    if (surface_)
        return surface_->WritePng(path, error);
    // With nothing drawn yet, a new surface of the window's size is written instead.
    return Surface(width_, height_).WritePng(path, error);
}

void IGraphics::DrawControls(const DirtyRegion& region)
{
    // What each control will show is noted before it is drawn: a value that changes in between
    // (from the audio thread) marks the control again, and the next pass then finds its picture
    // changed.
    for (int i = 0; i < NControls(); ++i) {
        IControl& control = *controls_[i];
        drawing_[i] = false;
        if (control.IsHidden()) {
            // Emptying both rectangles makes a control that is shown again differ from
            // placedRects_, so Draw treats it as moved.
            drawnRects_[i] = placedRects_[i] = IRECT();
            continue;
        }
        if (!control.HasPicture())
            continue;
        const IRECT rect = control.PictureRECT();
        if (!region.Intersects(rect))
            continue;
        drawing_[i] = true;
        drawnRects_[i] = rect;
        placedRects_[i] = control.GetRECT();
        // Only a control drawn whole records its picture. One cut by the region's edge whose
        // picture changed forgets it, so its next mark repaints it in full.
        if (region.Covers(rect))
            control.NotePictureDrawn();
        else if (control.PictureChanged())
            control.ForgetPicture(); // the new picture will show in part only
    }
    if (!region.Empty()) {
        Surface& surface = EnsureSurface();
        // Rectangle by rectangle, so a pixel in two of them ends as a single pass leaves it.
        for (const IRECT& area : region) {
            surface.SetClip(area);
            // Cleared to transparent black before the controls inside it are drawn again in list
            // order, later ones on top.
            surface.Fill(IColor(0, 0, 0, 0));
            for (int i = 0; i < NControls(); ++i) {
                if (drawing_[i] && drawnRects_[i].Intersects(area))
                    controls_[i]->Draw(*this);
            }
        }
        // The clip is reset so drawing outside a pass, such as by controls without a picture, is
        // not confined to the last area.
        surface.SetClip(IRECT(0, 0, Width(), Height()));
    }
    for (int i = 0; i < NControls(); ++i) {
        IControl& control = *controls_[i];
        if (control.HasPicture() || control.IsHidden())
            continue;
        const IRECT rect = control.GetRECT();
        // These controls draw unclipped whenever they are marked or the region touches them.
        if (marked_[i] || region.Intersects(rect)) {
            placedRects_[i] = rect;
            control.Draw(*this);
        }
    }
}

void IGraphics::DrawBitmap(const IBitmap& bitmap, int frame, int x, int y, const IChannelBlend& blend)
{
    if (bitmap.Empty())
        return;
    const DecodedImage& image = *bitmap.image;
    const int n = std::max(bitmap.N, 1);
    frame = std::clamp(frame, 0, n - 1);
    const int fw = bitmap.FrameW();
    const int fh = bitmap.FrameH();
    const int sx = bitmap.framesHorizontal ? frame * fw : 0;
    const int sy = bitmap.framesHorizontal ? 0 : frame * fh;
    // A strip narrower than N whole frames trims the last frame. Example: horizontal W 100, N 3
    // gives fw 33; frame 2 starts at sx 66 and is min(33, 34) = 33 wide.
    const int w = std::min(fw, image.width - sx);
    const int h = std::min(fh, image.height - sy);
    if (w <= 0 || h <= 0)
        return;
    // Pixels are row-major RGBA at 4 bytes each; size_t keeps the offset from overflowing int.
    const std::uint8_t* src = image.rgba.data() + (static_cast<std::size_t>(sy) * image.width + sx) * 4;
    EnsureSurface().Blit(src, image.width * 4, w, h, x, y, blend);
}

void IGraphics::DrawIText(const IText& style, const std::string& text, const IRECT& rect, float weight)
{
    // The text renderer is created on first use, here or in TextBounds.
    if (!text_)
        text_ = std::make_unique<TextRenderer>();
    std::string why;
    // A failure is reported through Report, so the same reason is printed only once.
    if (!text_->Draw(EnsureSurface(), style, text, rect, weight, &why))
        Report("text cannot be drawn: " + why);
}

IRECT IGraphics::TextBounds(const IText& style, const std::string& text, const IRECT& rect)
{
    if (!text_)
        text_ = std::make_unique<TextRenderer>();
    return text_->Bounds(style, text, rect);
}
