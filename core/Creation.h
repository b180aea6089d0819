// The one way every host format makes a plug-in instance.
#pragma once

class TarvixDuskline;

// Builds one fully constructed instance under the process-wide creation lock, so that two
// constructors never run at the same time. The lock is made once, safely across threads,
// on first use and goes with the library. Out of memory raises std::bad_alloc after the lock
// is released and any partly built object is freed. The caller owns the result (delete it).
TarvixDuskline* CreateTarvixDuskline();
