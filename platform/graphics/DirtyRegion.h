// The area one draw pass repainted, as a few rectangles rather than one box around everything:
// two controls far apart (the meters on both sides of the window) cost only their own pixels.
// A rectangle that adds no area to a box around it and one held already is merged into it;
// beyond kMaxRects the two whose common box wastes the fewest pixels are merged. Fixed size,
// no allocation.
#pragma once

#include "platform/graphics/IGraphicsTypes.h"

#include <array>

class DirtyRegion {
public:
    static constexpr int kMaxRects = 16;

    DirtyRegion() = default;
    // The region of one rectangle.
    explicit DirtyRegion(const IRECT& rect) { Add(rect); }

    // Adds rect (an empty one adds nothing).
    void Add(const IRECT& rect);
    // Keeps only what lies inside bounds.
    void ClipTo(const IRECT& bounds);

    bool Empty() const { return count_ == 0; }
    int Count() const { return count_; }
    const IRECT* begin() const { return rects_.data(); }
    const IRECT* end() const { return rects_.data() + count_; }
    // The smallest rectangle around every rectangle; empty for an empty region.
    IRECT Bounds() const;
    // True when rect lies wholly inside one of the rectangles.
    bool Covers(const IRECT& rect) const;
    bool Intersects(const IRECT& rect) const;
    // True when the pixel (x, y) lies in the region.
    bool Contains(int x, int y) const;

private:
    void Append(const IRECT& rect);
    void RemoveAt(int index);

    std::array<IRECT, kMaxRects> rects_ {};
    int count_ = 0;
};
