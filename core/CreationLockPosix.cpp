#include "core/CreationLock.h"

#include <mutex>

namespace {
std::mutex& TheLock()
{
    // A function-local static is initialised exactly once even when the first two calls race,
    // and destroyed when the library is unloaded.
    static std::mutex lock;
    return lock;
}
} // namespace

CreationLock::CreationLock() { TheLock().lock(); }

CreationLock::~CreationLock() { TheLock().unlock(); }
