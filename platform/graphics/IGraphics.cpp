#include "platform/graphics/IGraphics.h"

#include "platform/graphics/IBitmapControl.h"
#include "platform/graphics/ImageSource.h"
#include "platform/graphics/PngCodec.h"
#include "platform/graphics/SharedImages.h"
#include "platform/graphics/TextRenderer.h"

#include <algorithm>
#include <cstdio>

namespace {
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
    controls_.insert(controls_.begin(), std::move(background));
    drawnRects_.insert(drawnRects_.begin(), IRECT());
    return 0;
}

int IGraphics::AttachControl(IControl* control)
{
    control->SetGUI(this);
    if (IControl::IsOutsideUnitRange(control->GetValue()))
        NoteValueOutsideUnitRange();
    controls_.emplace_back(control);
    drawnRects_.emplace_back();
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

IRECT IGraphics::Draw()
{
    const bool all = allDirty_.exchange(false, std::memory_order_acquire);
    IRECT area;
    for (int i = 0; i < NControls(); ++i) {
        // Every control's own flag is claimed, also when the context's mark covers it.
        if (controls_[i]->TakeDirty() || all)
            area = area.Union(controls_[i]->GetRECT()).Union(drawnRects_[i]);
    }
    area = area.Intersection(IRECT(0, 0, Width(), Height()));
    if (!area.Empty())
        DrawControls(area);
    return area;
}

void IGraphics::DrawAll()
{
    allDirty_.store(false, std::memory_order_relaxed);
    for (const auto& control : controls_)
        control->TakeDirty();
    DrawControls(IRECT(0, 0, Width(), Height()));
}

Surface& IGraphics::EnsureSurface()
{
    if (!surface_)
        surface_ = std::make_unique<Surface>(width_, height_);
    return *surface_;
}

const Surface& IGraphics::GetSurface() const
{
    static const Surface kNone(0, 0);
    return surface_ ? *surface_ : kNone;
}

bool IGraphics::WritePng(const char* path, std::string* error) const
{
    if (surface_)
        return surface_->WritePng(path, error);
    return Surface(width_, height_).WritePng(path, error);
}

void IGraphics::DrawControls(const IRECT& area)
{
    Surface& surface = EnsureSurface();
    surface.SetClip(area);
    surface.Fill(IColor(0, 0, 0, 0));
    for (int i = 0; i < NControls(); ++i) {
        IControl& control = *controls_[i];
        if (control.IsHidden()) {
            drawnRects_[i] = IRECT();
            continue;
        }
        const IRECT rect = control.GetRECT();
        if (!rect.Intersects(area))
            continue;
        control.Draw(*this);
        drawnRects_[i] = rect;
    }
    surface.SetClip(IRECT(0, 0, Width(), Height()));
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
    const int w = std::min(fw, image.width - sx);
    const int h = std::min(fh, image.height - sy);
    if (w <= 0 || h <= 0)
        return;
    const std::uint8_t* src = image.rgba.data() + (static_cast<std::size_t>(sy) * image.width + sx) * 4;
    EnsureSurface().Blit(src, image.width * 4, w, h, x, y, blend);
}

void IGraphics::DrawIText(const IText& style, const std::string& text, const IRECT& rect, float weight)
{
    if (!text_)
        text_ = std::make_unique<TextRenderer>();
    std::string why;
    if (!text_->Draw(EnsureSurface(), style, text, rect, weight, &why))
        Report("text cannot be drawn: " + why);
}
