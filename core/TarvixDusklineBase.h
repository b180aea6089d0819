// The framework class the plug-in derives from. It is named in this one place so that the
// per-format wrapper can take its place between the plug-in and IPlugBase.
#pragma once

#include "platform/iplug/IPlugVST3.h"

using TarvixDusklineBase = IPlugVST3;
