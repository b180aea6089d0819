// Rational gain-reduction curve of the feedback compressors (FET and opto): h(u) rises from 0
// with slope 0.96875... and is held at 1 from u ~ 4.41437 on; the gain is 1 - h.
#pragma once

inline double FeedbackGainReduction(double u)
{
    const double h = u / (u * 0.37011709966 * u + 1.1605589854) + u * 0.1071000671;
    return h > 1.0 ? 1.0 : h;
}
