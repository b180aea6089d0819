// Compile-time checks of what crosses between a host and this library: the sizes of the
// plain values, the layout of the transport state and the pointer-sized private data, on
// every target the library is built for (x86 included, which cannot be run here).
#include "platform/aax/ACFEntryPoints.h"

#include <cstddef>

static_assert(sizeof(AAX_Result) == 4 && sizeof(ACFRESULT) == 4);
static_assert(sizeof(AAX_CTypeID) == 4 && sizeof(AAX_CPropertyID) == 4 && sizeof(AAX_CPropertyValue) == 4);
static_assert(sizeof(AAX_CFieldIndex) == 4 && sizeof(AAX_NodeKind) == 4 && sizeof(AAX_ProcPtrID) == 4);

// Doubles first, then 32-bit values: the same offsets whether the compiler aligns doubles in
// a structure to 8 bytes or, as 32-bit x86 compilers may, to 4.
static_assert(offsetof(AAX_TransportState, tempo) == 0);
static_assert(offsetof(AAX_TransportState, loopEnd) == 40);
static_assert(offsetof(AAX_TransportState, numerator) == 48);
static_assert(offsetof(AAX_TransportState, looping) == 60);
static_assert(sizeof(AAX_TransportState) == 64);

// Pointers, callbacks and the private data holding the instance: 4 bytes on x86, 8 on x86-64.
#if defined(__i386__) || defined(_M_IX86)
static_assert(sizeof(void*) == 4);
#elif defined(__x86_64__) || defined(_M_X64)
static_assert(sizeof(void*) == 8);
#endif
static_assert(sizeof(AAX_ProcessProc) == sizeof(void*) && sizeof(AAX_CreateObjectProc) == sizeof(void*));
static_assert(sizeof(AAX_HostObject) == sizeof(void*) && sizeof(AAX_Context) == sizeof(void*));
