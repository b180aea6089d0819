/*
 * Keeps a repaint area as at most kMaxRects rectangles. Add folds the new rectangle into every
 * held one whose common box costs no extra pixels. When the array is full, Append merges the
 * cheapest pair among the new rectangle and those held, then sends the result back through Add so
 * it can fold further. RemoveAt moves the last rectangle into the gap, so order is not kept. The
 * queries scan the held rectangles one by one.
 */
#include "platform/graphics/DirtyRegion.h"

#include <cstdint>

namespace {
std::int64_t AreaOf(const IRECT& r)
{
    // Width times height in 64 bits, so a large rectangle cannot overflow int; an empty one counts
    // 0 whatever its coordinates.
    return r.Empty() ? 0 : static_cast<std::int64_t>(r.W()) * r.H();
}

// Pixels a box around both would cover beyond the two themselves (negative when they overlap).
std::int64_t Waste(const IRECT& a, const IRECT& b)
{
    // Example: IRECT(0, 0, 10, 10) and IRECT(10, 0, 20, 10) give a 20x10 union, so 200 - 100 - 100
    // = 0 and they merge.
    return AreaOf(a.Union(b)) - AreaOf(a) - AreaOf(b);
}
} // namespace

void DirtyRegion::Add(const IRECT& rect)
{
    if (rect.Empty())
        return;
    IRECT merged = rect;
    // A merge may make the box meet another rectangle: repeat until nothing merges.
    for (bool again = true; again;) {
        again = false;
        for (int i = 0; i < count_; ++i) {
            // The scan restarts after a merge, because RemoveAt moved the last rectangle into slot
            // i.
            if (Waste(rects_[i], merged) <= 0) {
                merged = merged.Union(rects_[i]);
                RemoveAt(i);
                again = true;
                break;
            }
        }
    }
    Append(merged);
}

void DirtyRegion::Append(const IRECT& rect)
{
    if (count_ < kMaxRects) {
        rects_[count_++] = rect;
        return;
    }
    // Full: the new rectangle or one held joins the partner that wastes least.
    int bestA = -1, bestB = -1;
    std::int64_t best = 0;
    // a = -1 stands for the new rectangle, paired with each held one.
    for (int a = -1; a < count_; ++a) {
        const IRECT& ra = a < 0 ? rect : rects_[a];
        for (int b = a + 1; b < count_; ++b) {
            const std::int64_t waste = Waste(ra, rects_[b]);
            // The first pair examined seeds best, so its starting 0 never decides; a tie keeps the
            // earlier pair.
            if (bestB < 0 || waste < best) {
                best = waste;
                bestA = a;
                bestB = b;
            }
        }
    }
    const IRECT joined = (bestA < 0 ? rect : rects_[bestA]).Union(rects_[bestB]);
    // bestB goes first: since bestA < bestB, moving the last rectangle into bestB cannot move the
    // one at bestA.
    RemoveAt(bestB);
    if (bestA >= 0) {
        RemoveAt(bestA);
        rects_[count_++] = rect;
    }
    // At least one slot is now free, so the Append this Add may reach cannot recurse again.
    Add(joined);
}

void DirtyRegion::RemoveAt(int index)
{
    rects_[index] = rects_[count_ - 1];
    --count_;
}

void DirtyRegion::ClipTo(const IRECT& bounds)
{
    for (int i = 0; i < count_;) {
        rects_[i] = rects_[i].Intersection(bounds);
        // i advances only when its slot kept its rectangle, since RemoveAt refills slot i from the
        // end.
        if (rects_[i].Empty())
            RemoveAt(i);
        else
            ++i;
    }
}

IRECT DirtyRegion::Bounds() const
{
    IRECT box;
    for (const IRECT& r : *this)
        box = box.Union(r);
    return box;
}

bool DirtyRegion::Covers(const IRECT& rect) const
{
    for (const IRECT& r : *this) {
        if (r.Intersection(rect) == rect)
            return true;
    }
    return false;
}

bool DirtyRegion::Intersects(const IRECT& rect) const
{
    for (const IRECT& r : *this) {
        if (r.Intersects(rect))
            return true;
    }
    return false;
}

bool DirtyRegion::Contains(int x, int y) const
{
    for (const IRECT& r : *this) {
        if (r.Contains(x, y))
            return true;
    }
    return false;
}
