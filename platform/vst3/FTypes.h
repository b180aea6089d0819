// Basic types and result codes of the VST3 binary interface, for Linux x86-64 and for
// Windows x86-64 and x86 (the COM-compatible form).
#pragma once

#include <cstdint>

// The calling convention of interface methods and of the exported entry points: __stdcall on
// Windows (the callee pops the arguments on x86; x86-64 has one convention and ignores it),
// the plain System V one on Linux.
#if defined(_WIN32)
#define PLUGIN_API __stdcall
#else
#define PLUGIN_API
#endif

namespace Steinberg {

using int8 = std::int8_t;
using uint8 = std::uint8_t;
using int16 = std::int16_t;
using uint16 = std::uint16_t;
using int32 = std::int32_t;
using uint32 = std::uint32_t;
using int64 = std::int64_t;
using uint64 = std::uint64_t;

using char8 = char;
using char16 = char16_t;
using TChar = char16;
using TBool = uint8;
using tresult = int32;
using FIDString = const char8*;
using CString = const char8*;

// A class or interface ID: 16 bytes, passed as a pointer to its first byte.
using TUID = char[16];

#if defined(_WIN32)
// The COM-compatible result codes every Windows host expects (HRESULT values); success is
// exactly 0 here too.
enum : tresult {
    kNoInterface = static_cast<tresult>(0x80004002),
    kResultOk = 0,
    kResultTrue = kResultOk,
    kResultFalse = 1,
    kInvalidArgument = static_cast<tresult>(0x80070057),
    kNotImplemented = static_cast<tresult>(0x80004001),
    kInternalError = static_cast<tresult>(0x80004005),
    kNotInitialized = static_cast<tresult>(0x8000FFFF),
    kOutOfMemory = static_cast<tresult>(0x8007000E),
};
#else
// The result codes without COM compatibility, as every non-Windows host sees them: small
// integers, success exactly 0 (hosts compare against kResultOk literally).
enum : tresult {
    kNoInterface = -1,
    kResultOk = 0,
    kResultTrue = kResultOk,
    kResultFalse = 1,
    kInvalidArgument = 2,
    kNotImplemented = 3,
    kInternalError = 4,
    kNotInitialized = 5,
    kOutOfMemory = 6,
};
#endif

} // namespace Steinberg
