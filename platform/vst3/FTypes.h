// Basic types and result codes of the VST3 binary interface (Linux x86-64 values).
#pragma once

#include <cstdint>

#if defined(_WIN32)
#error "This layer carries the Linux (non-COM) binary interface only."
#endif

// The calling convention of interface methods: the plain System V one on Linux.
#define PLUGIN_API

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

} // namespace Steinberg
