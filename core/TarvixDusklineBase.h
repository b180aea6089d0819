// The framework class the plug-in derives from: the wrapper of the host format this variant
// of the core is built for (the build defines TDL_PLUGIN_FORMAT_<format>; see
// core/CMakeLists.txt). It is named in this one place only.
#pragma once

#if defined(TDL_PLUGIN_FORMAT_VST3)
#include "platform/iplug/IPlugVST3.h"
using TarvixDusklineBase = IPlugVST3;
#elif defined(TDL_PLUGIN_FORMAT_AAX)
#include "platform/iplug/IPlugAAX.h"
using TarvixDusklineBase = IPlugAAX;
#elif defined(TDL_PLUGIN_FORMAT_RTAS)
#include "platform/iplug/IPlugRTAS.h"
using TarvixDusklineBase = IPlugRTAS;
#else
#error "no host format chosen for the plug-in core (TDL_PLUGIN_FORMAT_<format>)"
#endif
