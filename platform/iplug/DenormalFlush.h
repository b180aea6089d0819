// Flush-to-zero and denormals-are-zero for the span of one processing call: a filter whose
// state decays toward silence would otherwise spend many times its ordinary cost on
// subnormal numbers. The previous control state comes back when the scope ends, so the
// host's own arithmetic on this thread is untouched.
#pragma once

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <xmmintrin.h>
#define TDL_HAS_MXCSR 1
#endif

class DenormalFlush {
public:
#if defined(TDL_HAS_MXCSR)
    // MXCSR bits: flush-to-zero (results) and denormals-are-zero (operands).
    static constexpr unsigned kFlushToZero = 0x8000;
    static constexpr unsigned kDenormalsAreZero = 0x0040;

    DenormalFlush()
        : saved_(_mm_getcsr())
    {
        _mm_setcsr(saved_ | kFlushToZero | kDenormalsAreZero);
    }
    ~DenormalFlush()
    {
        _mm_setcsr(saved_);
    }

private:
    unsigned saved_;
#else
    // Without SSE2 arithmetic there is no such control here; the modules' own anti-denormal
    // offsets remain.
    DenormalFlush() = default;
#endif

public:
    DenormalFlush(const DenormalFlush&) = delete;
    DenormalFlush& operator=(const DenormalFlush&) = delete;
};
