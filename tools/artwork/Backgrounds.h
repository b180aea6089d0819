// The opaque one-frame backgrounds: the editor window and the three module
// panels. They carry every printed label and scale and leave the places of the
// controls' own images bare.
#pragma once

#include "tools/artwork/Painter.h"

namespace art {

Surface RenderWindowBackground();
Surface RenderDynamicsBackground(int panelNumber); // 0 or 1
Surface RenderEqBackground();

} // namespace art
