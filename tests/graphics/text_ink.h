// The check of a one-line white label drawn on a transparent surface, shared by the text
// tests of both platforms' renderers (FreeType on Linux, GDI on Windows): grey ink only, at
// least minBrightest bright, centred horizontally in rect within centreSlack pixels, inside
// rect's rows (a pixel of slack) and wider than 20 pixels.
#pragma once

#include "platform/graphics/Surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

inline void ExpectWhiteLabel(const Surface& surface, const IRECT& rect, int minBrightest, int centreSlack)
{
    IRECT inked;
    int brightest = 0;
    bool greyOnly = true;
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            const IColor c = surface.PixelAt(x, y);
            if (c.A > 0) {
                inked = inked.Union(IRECT(x, y, x + 1, y + 1));
                brightest = std::max(brightest, c.R);
                greyOnly = greyOnly && c.R == c.G && c.G == c.B;
            }
        }
    }
    EXPECT_TRUE(greyOnly) << "white text only";
    EXPECT_GE(brightest, minBrightest);
    EXPECT_LE(std::abs((inked.L - rect.L) - (rect.R - inked.R)), centreSlack) << inked.L << ".." << inked.R;
    EXPECT_GE(inked.T, rect.T - 1);
    EXPECT_LE(inked.B, rect.B + 1);
    EXPECT_GT(inked.W(), 20);
}
