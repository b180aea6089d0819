// The two pop-ups a control can ask the graphics context for: the value menu (a parameter's
// display texts, the current one ticked) and the value prompt (text entry for a parameter's
// value). The context keeps the open one; the window layer shows it and reports the user's
// answer back to the context, which a test can do as well.
#pragma once

#include "platform/graphics/IGraphicsTypes.h"
#include "platform/graphics/IText.h"

#include <string>
#include <vector>

struct IValueMenu {
    struct Entry {
        std::string text;
        double value = 0.0; // the parameter value the entry stands for
        bool checked = false;
    };

    int controlIdx = -1;
    int paramIdx = -1;
    IRECT anchor; // the menu opens at this rectangle (the control's)
    std::vector<Entry> entries;
};

struct IValuePrompt {
    int controlIdx = -1;
    int paramIdx = -1;
    IRECT rect; // where the entry field sits
    IText text; // font and entry colours
    std::string initial; // the current value's display text
};
