// Counts heap allocations made through operator new in the test binary, so a test can
// show that a real-time path allocates nothing.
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

} // namespace tdl::test
