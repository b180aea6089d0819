// What the recording host double must see when the plug-in registers: every call in order,
// and the lines on standard output (and a way to capture them). Shared by the in-process
// suite and the module test.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace aax_test {

using Lines = std::vector<std::string>;

inline const std::string kPointerBytes = std::to_string(sizeof(void*));

inline const char* const kExpectedPrinted = "***** inputs 1 *****\n***** inputs 2 *****\n";

// The calls that describe one component of this plug-in: transport node, no MIDI, no meters.
inline Lines ComponentCalls(const std::string& k, const std::string& p, const char* stemFormat,
                            const char* nativeId, const char* audioSuiteId)
{
    return {
        "NewComponentDescriptor(E1) -> " + k,
        "AddPrivateData(" + k + ", 6, 4)",
        "AddPrivateData(" + k + ", 5, 4)",
        "AddNode(" + k + ", 7, 3, \"Transport\", 0x0000FFFF)",
        "AddAudioIn(" + k + ", 0)",
        "AddAudioOut(" + k + ", 1)",
        "AddAudioBufferLength(" + k + ", 3)",
        "AddPrivateData(" + k + ", 9, 4)",
        "AddPrivateData(" + k + ", 8, " + kPointerBytes + ")",
        "NewPropertyMap(" + k + ") -> " + p,
        "AddProperty(" + p + ", 56, 0x00000000)",
        "AddProperty(" + p + ", 51, " + stemFormat + ")",
        "AddProperty(" + p + ", 52, " + stemFormat + ")",
        "AddProperty(" + p + ", 60, 0x00000001)",
        "AddProperty(" + p + ", 11, 0x56717A6B)", // Vqzk
        "AddProperty(" + p + ", 12, 0x564B5837)", // VKX7
        "AddProperty(" + p + ", 13, " + nativeId + ")",
        "AddProperty(" + p + ", 14, " + audioSuiteId + ")",
        "AddProcessProc(" + k + ", proc, " + p + ")",
        "AddComponent(E1, " + k + ")",
    };
}

// The whole registration: one effect with a mono and a stereo component.
inline Lines ExpectedRegistration()
{
    Lines all = {"NewCollection() -> C1", "NewEffectDescriptor(C1) -> E1", "AddName(E1, \"TarvixDuskline\")",
                 "AddPackageName(C1, \"TarvixDuskline\")", "AddCategory(E1, 0)"};
    for (const Lines& part : {ComponentCalls("K1", "P1", "0x00000001", "0x45464E31", "0x45464131"),
                              ComponentCalls("K2", "P2", "0x00010002", "0x45464E32", "0x45464132"),
                              Lines{"AddProcPtr(E1, creator, 0)", "AddProcPtr(E1, creator, 1)",
                                    "AddEffect(C1, \"com.Tarvix.aax.TarvixDuskline\", E1)",
                                    "AddManufacturerName(C1, \"Tarvix\")", "SetPackageVersion(C1, 0x00030103)"}})
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Runs f with standard output captured; returns what it printed.
template <class F> std::string Printed(F f)
{
    ::testing::internal::CaptureStdout();
    f();
    std::fflush(stdout);
    return ::testing::internal::GetCapturedStdout();
}

} // namespace aax_test
