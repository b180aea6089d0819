// The filter library in one include: cascades in direct forms I and II, Butterworth, Chebyshev
// and cookbook designs, the envelope follower and the interleave helpers.
#pragma once

#include "platform/filters/Biquad.h"
#include "platform/filters/Butterworth.h"
#include "platform/filters/Cascade.h"
#include "platform/filters/Chebyshev.h"
#include "platform/filters/Designs.h"
#include "platform/filters/DirectForms.h"
#include "platform/filters/EnvelopeFollower.h"
#include "platform/filters/Interleave.h"
#include "platform/filters/RbjBiquads.h"
#include "platform/filters/StereoChain.h"
#include "platform/filters/StereoStepper.h"
