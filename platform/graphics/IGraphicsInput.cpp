// Mouse dispatch and the value pop-ups of the graphics context.
#include "platform/graphics/IGraphics.h"

#include "platform/iplug/IParam.h"
#include "platform/iplug/IPlugBase.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace {
// Drops leading and trailing whitespace, so "  3 dB " becomes "3 dB"; the unsigned char cast keeps
// isspace defined for bytes above 127.
std::string Trimmed(const std::string& s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

// Folds case byte by byte through tolower, so only single-byte letters compare equal across case;
// different lengths never match.
bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The parameter value a typed text stands for: a display text, or a leading number (a unit
// may follow it). False for anything else.
bool ParseValue(const IParam& param, const std::string& typed, double* value)
{
    const std::string text = Trimmed(typed);
    // Display texts are tried first, so a display text that reads like a number maps to its own
    // value, not to the number.
    for (int i = 0; i < param.DisplayTextCount(); ++i) {
        if (SameIgnoringCase(param.DisplayTextAt(i).second, text)) {
            *value = param.DisplayTextAt(i).first;
            return true;
        }
    }
    if (text.empty())
        return false;
    // strtod takes the longest numeric prefix, so "-6 dB" yields -6 and the unit is skipped; an
    // unchanged end means no number at all.
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // Infinite and NaN results are refused, so typing "inf" changes nothing.
    if (end == text.c_str() || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}
} // namespace

int IGraphics::FindControl(int x, int y) const
{
    // Walks from the last control down, so where controls overlap the one drawn on top wins;
    // hidden or greyed controls let the click reach those below.
    for (int i = NControls() - 1; i >= 0; --i) {
        const IControl& control = *controls_[i];
        if (!control.IsHidden() && !control.IsGreyed() && control.IsHit(x, y))
            return i;
    }
    return -1;
}

void IGraphics::OnMouseDown(int x, int y, const IMouseMod& mod)
{
    lastX_ = x;
    lastY_ = y;
    // The press position seeds the first drag delta, and gestureParam_ is cleared so a press that
    // opens no gesture leaves nothing for OnMouseUp to close.
    captured_ = FindControl(x, y);
    gestureParam_ = -1;
    if (captured_ < 0)
        return;
    IControl& control = *controls_[captured_];
    // The gesture opens before the control's handler, so any value the press sets falls inside it;
    // only the left button counts.
    if (mod.L && plug_ && control.ParamIdx() >= 0) {
        gestureParam_ = control.ParamIdx();
        plug_->EditorBeginParamEdit(gestureParam_);
    }
    control.OnMouseDown(x, y, mod);
}

void IGraphics::OnMouseDrag(int x, int y, const IMouseMod& mod)
{
    // Deltas run from the previous event, not the press: a press at y 100 then drags to 103 and
    // 101 give dY 3 and -2.
    const int dX = x - lastX_;
    const int dY = y - lastY_;
    lastX_ = x;
    lastY_ = y;
    // GetControl yields nullptr for -1, so drags with no captured control are dropped.
    if (IControl* control = GetControl(captured_))
        control->OnMouseDrag(x, y, dX, dY, mod);
}

void IGraphics::OnMouseUp(int x, int y, const IMouseMod& mod)
{
    // The control sees the release before the gesture closes, so its last value lands inside the
    // gesture.
    if (IControl* control = GetControl(captured_))
        control->OnMouseUp(x, y, mod);
    if (gestureParam_ >= 0 && plug_)
        plug_->EditorEndParamEdit(gestureParam_);
    captured_ = -1;
    gestureParam_ = -1;
}

void IGraphics::OnMouseDblClick(int x, int y, const IMouseMod& mod)
{
    lastX_ = x;
    lastY_ = y;
    IControl* control = GetControl(FindControl(x, y));
    if (!control)
        return;
    // No release follows for this gesture, so it is opened and closed around the handler;
    // captured_ is left untouched.
    const int param = mod.L && plug_ ? control->ParamIdx() : -1;
    if (param >= 0)
        plug_->EditorBeginParamEdit(param);
    control->OnMouseDblClick(x, y, mod);
    if (param >= 0)
        plug_->EditorEndParamEdit(param);
}

void IGraphics::OnMouseWheel(int x, int y, const IMouseMod& mod, int d)
{
    IControl* control = GetControl(FindControl(x, y));
    if (!control)
        return;
    // Every wheel step is its own gesture, whatever buttons are held.
    const int param = plug_ ? control->ParamIdx() : -1;
    if (param >= 0)
        plug_->EditorBeginParamEdit(param);
    control->OnMouseWheel(x, y, mod, d);
    if (param >= 0)
        plug_->EditorEndParamEdit(param);
}

void IGraphics::SendUserEdit(int controlIdx, double normalized)
{
    IControl* control = GetControl(controlIdx);
    if (!control || !plug_)
        return;
    const int param = control->ParamIdx();
    plug_->EditorBeginParamEdit(param);
    control->SetValueFromUserInput(normalized);
    plug_->EditorEndParamEdit(param);
}

void IGraphics::OpenValueMenu(IControl* control)
{
    const IParam* param = control ? control->GetParam() : nullptr;
    if (!param || param->DisplayTextCount() == 0)
        return;
    IValueMenu menu;
    menu.controlIdx = IndexOf(control);
    menu.paramIdx = control->ParamIdx();
    menu.anchor = control->GetRECT();
    // Example: a value of 2.7 ticks the entry whose value is exactly 2; entries with fractional
    // values are never ticked.
    const double current = std::trunc(param->Value());
    for (int i = 0; i < param->DisplayTextCount(); ++i) {
        const auto& [value, text] = param->DisplayTextAt(i);
        menu.entries.push_back({ text, value, value == current });
    }
    // Opening either pop-up closes the other, so at most one is pending.
    prompt_.reset();
    menu_ = std::move(menu);
}

void IGraphics::ChooseMenuEntry(int entry)
{
    if (!menu_ || entry < 0 || entry >= static_cast<int>(menu_->entries.size()))
        return;
    // The menu is taken out and cleared before the edit is sent, so it is gone by the time the
    // control and host see the value.
    const IValueMenu menu = std::move(*menu_);
    menu_.reset();
    IControl* control = GetControl(menu.controlIdx);
    const IParam* param = control ? control->GetParam() : nullptr;
    if (param)
        SendUserEdit(menu.controlIdx, param->NormalizedOf(menu.entries[entry].value));
}

void IGraphics::OpenValuePrompt(IControl* control, const IText& style)
{
    const IParam* param = control ? control->GetParam() : nullptr;
    if (!param)
        return;
    IValuePrompt prompt;
    prompt.controlIdx = IndexOf(control);
    prompt.paramIdx = control->ParamIdx();
    prompt.rect = control->GetRECT();
    prompt.text = style;
    prompt.initial = param->DisplayText();
    menu_.reset();
    prompt_ = std::move(prompt);
}

void IGraphics::CommitPrompt(const std::string& text)
{
    if (!prompt_)
        return;
    const IValuePrompt prompt = std::move(*prompt_);
    prompt_.reset();
    // The control is looked up again by index; if it no longer has a parameter, the commit is
    // dropped.
    IControl* control = GetControl(prompt.controlIdx);
    const IParam* param = control ? control->GetParam() : nullptr;
    double value = 0.0;
    // Text that parses to nothing changes no value, but the prompt is closed all the same.
    if (param && ParseValue(*param, text, &value))
        SendUserEdit(prompt.controlIdx, param->NormalizedOf(value));
}
