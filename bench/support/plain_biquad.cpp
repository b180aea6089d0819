/*
 * Runs the reference scalar cascade: for each channel, then each section, Process loads that
 * section's history into locals, filters the whole block in place and stores the history back, so
 * state carries from call to call. ReferenceSection gives the all-pass section every benchmark
 * uses as its unit of cost.
 */
#include "plain_biquad.h"

#include <utility>

namespace bench {

PlainCascade::PlainCascade(std::vector<PlainSection> sections, PlainForm form)
    : sections_(std::move(sections))
    , form_(form)
    , history_(2 * sections_.size())
{
}

void PlainCascade::Process(double* frames, int numFrames)
{
    for (int ch = 0; ch < 2; ++ch) {
        for (std::size_t s = 0; s < sections_.size(); ++s) {
            const PlainSection c = sections_[s];
            History& h = history_[2 * s + ch];
            if (form_ == PlainForm::DirectFormI) {
                double x1 = h.s1, x2 = h.s2, y1 = h.s3, y2 = h.s4;
                for (int i = 0; i < numFrames; ++i) {
                    const double x = frames[2 * i + ch];
                    const double y = c.b0 * x + c.b1 * x1 + c.b2 * x2 - c.a1 * y1 - c.a2 * y2;
                    frames[2 * i + ch] = y;
                    x2 = x1;
                    x1 = x;
                    y2 = y1;
                    y1 = y;
                }
                h = { x1, x2, y1, y2 };
            } else {
                double w1 = h.s1, w2 = h.s2;
                for (int i = 0; i < numFrames; ++i) {
                    const double w = frames[2 * i + ch] - c.a1 * w1 - c.a2 * w2;
                    frames[2 * i + ch] = c.b0 * w + c.b1 * w1 + c.b2 * w2;
                    w2 = w1;
                    w1 = w;
                }
                // Form II keeps only w1 and w2; the unused slots are zeroed.
                h = { w1, w2, 0.0, 0.0 };
            }
        }
    }
}

PlainSection ReferenceSection()
{
    // Poles r e^(+-j theta) with r = 0.9, theta = 0.3; the zeros mirror them (b = a reversed).
    constexpr double a1 = -1.7196056804260909; // -2 r cos(theta)
    constexpr double a2 = 0.81; // r^2
    // The numerator is the denominator reversed (a2, a1, 1), which makes the gain 1 at every
    // frequency.
    return { a2, a1, 1.0, a1, a2 };
}

} // namespace bench
