// The process-wide lock of instance creation: made exactly once, safely across threads, on
// first use, and destroyed when the library is unloaded. One implementation per platform:
//   Linux: a mutex that is a function-local static.
//   Windows: a critical section initialised through a one-time initialisation and registered
//   for deletion at library exit.
#pragma once

class CreationLock {
public:
    CreationLock(); // takes the lock, creating it on the first call in the process
    ~CreationLock(); // releases it
    CreationLock(const CreationLock&) = delete;
    CreationLock& operator=(const CreationLock&) = delete;
};
