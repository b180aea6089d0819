/*
 * Keeps one relaxed atomic count shared by both object kinds: each constructor adds one, each
 * destructor removes one, and AAX_LiveObjectCount reads the current total.
 */
#include "platform/aax/AAX_CEffectParameters.h"

#include <atomic>

namespace {
std::atomic<std::int32_t> liveObjects{0};
}

AAX_CEffectParameters::AAX_CEffectParameters() { liveObjects.fetch_add(1, std::memory_order_relaxed); }

AAX_CEffectParameters::~AAX_CEffectParameters() { liveObjects.fetch_sub(1, std::memory_order_relaxed); }

AAX_CEffectGUI::AAX_CEffectGUI() { liveObjects.fetch_add(1, std::memory_order_relaxed); }

AAX_CEffectGUI::~AAX_CEffectGUI() { liveObjects.fetch_sub(1, std::memory_order_relaxed); }

std::int32_t AAX_LiveObjectCount() { return liveObjects.load(std::memory_order_relaxed); }
