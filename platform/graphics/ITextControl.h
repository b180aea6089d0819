// Text controls:
// - ITextControl shows a fixed text in one line with its style, centred vertically in its
//   rectangle (horizontally as the style aligns it), not clipped to it. No parameter, no
//   mouse.
// - ICaptionControl shows its parameter's display text of the current value, then (with the
//   unit label shown) one space and the unit label, redrawn from the parameter every time. A
//   left or right click, or a double click, opens the value prompt.
#pragma once

#include "platform/graphics/IControl.h"
#include "platform/graphics/IText.h"

#include <string>

class ITextControl : public IControl {
public:
    ITextControl(IPlugBase* plug, const IRECT& rect, const IText& style, const char* text);

    bool Draw(IGraphics& graphics) override;

    const IText& Style() const { return style_; }
    // The text the control shows now.
    virtual std::string CurrentText() const { return text_; }

    IRECT PictureRECT() const override;
    bool PictureChanged() const override;
    void NotePictureDrawn() override;

protected:
    ITextControl(IPlugBase* plug, const IRECT& rect, int paramIdx, const IText& style);
    std::int64_t PictureKey() const override { return 0; }

private:
    IText style_;
    std::string text_;
    std::string drawnText_; // editor thread only
};

class ICaptionControl : public ITextControl {
public:
    ICaptionControl(
        IPlugBase* plug, const IRECT& rect, int paramIdx, const IText& style, bool showParamLabel = true);

    std::string CurrentText() const override;
    void OnMouseDown(int x, int y, const IMouseMod& mod) override;
    void OnMouseDblClick(int x, int y, const IMouseMod& mod) override;

private:
    bool showParamLabel_;
};
