/*
 * Draws a control's text through the graphics context and records what it drew, so that
 * PictureChanged can compare the current text against the text recorded by NotePictureDrawn.
 * ITextControl holds a fixed string. ICaptionControl overrides CurrentText to build the text from
 * its parameter on each call. Draw, PictureRECT, PictureChanged and NotePictureDrawn all go
 * through CurrentText, so the override reaches every one of them.
 */
#include "platform/graphics/ITextControl.h"

#include "platform/graphics/IGraphics.h"
#include "platform/iplug/IParam.h"

ITextControl::ITextControl(IPlugBase* plug, const IRECT& rect, const IText& style, const char* text)
    : IControl(plug, rect)
    , style_(style)
    , text_(text ? text : "")
{
}

ITextControl::ITextControl(IPlugBase* plug, const IRECT& rect, int paramIdx, const IText& style)
    : IControl(plug, rect, paramIdx)
    , style_(style)
{
}

bool ITextControl::Draw(IGraphics& graphics)
{
    graphics.DrawIText(style_, CurrentText(), GetRECT(), BlendWeight());
    return true;
}

IRECT ITextControl::PictureRECT() const
{
    const IRECT rect = GetRECT();
    // Without a graphics context the control's own rectangle stands in for the text bounds.
    return GetGUI() ? GetGUI()->TextBounds(style_, CurrentText(), rect) : rect;
}

bool ITextControl::PictureChanged() const
{
    // Before the first NotePictureDrawn, drawnText_ is empty, so any non-empty text counts as a
    // change.
    return IControl::PictureChanged() || CurrentText() != drawnText_;
}

void ITextControl::NotePictureDrawn()
{
    IControl::NotePictureDrawn();
    drawnText_ = CurrentText();
}

ICaptionControl::ICaptionControl(
    IPlugBase* plug, const IRECT& rect, int paramIdx, const IText& style, bool showParamLabel)
    : ITextControl(plug, rect, paramIdx, style)
    , showParamLabel_(showParamLabel)
{
}

std::string ICaptionControl::CurrentText() const
{
    const IParam* param = GetParam();
    if (!param)
        return {};
    std::string text = param->DisplayText();
    if (showParamLabel_)
        text += " " + param->Unit();
    return text;
}

void ICaptionControl::OnMouseDown(int, int, const IMouseMod& mod)
{
    // Only a left or right button opens the prompt, and only while the control has a graphics
    // context.
    if ((mod.L || mod.R) && GetGUI())
        GetGUI()->OpenValuePrompt(this, Style());
}

void ICaptionControl::OnMouseDblClick(int, int, const IMouseMod&)
{
    if (GetGUI())
        GetGUI()->OpenValuePrompt(this, Style());
}
