/*
 * Fills in an effect type's identity codes, name list and stem formats after construction.
 */
#include "platform/rtas/CEffectTypeRTAS.h"

CEffectTypeRTAS::CEffectTypeRTAS(int32_t typeId, int32_t productId, int32_t category)
    : typeId_(typeId), productId_(productId), category_(category)
{
}

// A null pointer leaves an empty name list.
void CEffectTypeRTAS::SetTypeNames(const char* names) { typeNames_ = names ? names : ""; }

void CEffectTypeRTAS::SetStemFormats(int32_t input, int32_t output, int32_t third)
{
    inputStemFormat_ = input;
    outputStemFormat_ = output;
    thirdStemValue_ = third;
}
