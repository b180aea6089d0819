// Counts heap allocations made through operator new in the test binary, so a test can
// show that a real-time path allocates nothing, and makes them fail on request.
#pragma once

#include <cstddef>

namespace tdl::test {

// Number of operator new calls (all forms) since the program started.
std::size_t AllocationCount();

// Counts the allocations made while it lives.
class AllocationScope {
public:
    AllocationScope() : start_(AllocationCount()) {}
    std::size_t Allocations() const { return AllocationCount() - start_; }

private:
    std::size_t start_;
};

// Makes every operator new of the calling thread fail while it lives (std::bad_alloc, or null
// from the nothrow forms), to show what code does when memory runs out.
class AllocationFailureScope {
public:
    AllocationFailureScope();
    ~AllocationFailureScope();
    AllocationFailureScope(const AllocationFailureScope&) = delete;
    AllocationFailureScope& operator=(const AllocationFailureScope&) = delete;

private:
    bool previous_;
};

} // namespace tdl::test
