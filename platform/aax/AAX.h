// Basic types, result codes and identifiers of our AAX layer: what a host and the plug-in
// exchange when the plug-in describes itself, when the host makes instances and when it
// runs their audio.
//
// Everything that crosses between host and plug-in is a plain value, a pointer or an
// abstract class whose methods use AAX_CALLBACK, so host and plug-in built apart agree.
#pragma once

#include <cstdint>

// The calling convention of every function and method that crosses between host and
// plug-in: the standard call on 32-bit Windows, the platform's own convention elsewhere.
#if defined(_WIN32) && !defined(_WIN64)
#define AAX_CALLBACK __stdcall
#else
#define AAX_CALLBACK
#endif

using AAX_Result = std::int32_t;
using AAX_CTypeID = std::uint32_t;
using AAX_CFieldIndex = std::int32_t;
using AAX_CPropertyID = std::uint32_t;
using AAX_CPropertyValue = std::int32_t;

// Result codes. -20004 is what a host is told when an object it needs is missing.
enum : AAX_Result {
    AAX_SUCCESS = 0,
    AAX_ERROR_INVALID_ARGUMENT = -20001,
    AAX_ERROR_INVALID_PARAMETER_INDEX = -20002,
    AAX_ERROR_INVALID_CHUNK_ID = -20003,
    AAX_ERROR_NULL_OBJECT = -20004,
    AAX_ERROR_INCORRECT_CHUNK_SIZE = -20005,
    AAX_ERROR_OUT_OF_MEMORY = -20006,
    AAX_ERROR_UNIMPLEMENTED = -20007,
};

// A host-side object of the description (collection, effect, component or property map),
// opaque to the plug-in; null means none.
using AAX_HostObject = void*;

// Kinds of the nodes a component's context may hold.
enum AAX_NodeKind : std::int32_t {
    AAX_NODE_MIDI_INPUT = 0,
    AAX_NODE_MIDI_OUTPUT = 1,
    AAX_NODE_MIDI_GLOBAL = 2,
    AAX_NODE_TRANSPORT = 3,
};

// Properties of a component. Those without a name of their own carry their number.
enum : AAX_CPropertyID {
    AAX_PROPERTY_MANUFACTURER_ID = 11,
    AAX_PROPERTY_PRODUCT_ID = 12,
    AAX_PROPERTY_NATIVE_TYPE_ID = 13,
    AAX_PROPERTY_AUDIOSUITE_TYPE_ID = 14,
    AAX_PROPERTY_INPUT_STEM_FORMAT = 51,
    AAX_PROPERTY_OUTPUT_STEM_FORMAT = 52,
    AAX_PROPERTY_56 = 56,
    AAX_PROPERTY_60 = 60,
    AAX_PROPERTY_151 = 151,
};

// A four-character code not set: "none".
inline constexpr AAX_CTypeID AAX_TYPE_ID_NONE = 0x6E6F6E65;

// A stem format: the channel count in the low 16 bits.
inline constexpr int AAX_StemFormatChannels(std::int32_t stemFormat) { return stemFormat & 0xFFFF; }

// The host's transport as a transport node shows it at the start of each block.
struct AAX_TransportState {
    double tempo;             // beats per minute
    double samplePosition;    // of the block's first frame
    double ppqPosition;       // in quarter notes
    double lastBarPosition;   // in quarter notes
    double loopStart;         // in quarter notes
    double loopEnd;           // in quarter notes
    std::int32_t numerator;
    std::int32_t denominator;
    std::int32_t playing;     // nonzero while the host plays
    std::int32_t looping;     // nonzero while a loop is active
};

// One instance's algorithm context as the process procedure sees it: the pointer of field i
// at index i, for every field its component described (unused indices hold null).
//   audio input   const float* const*  the channels of the input stem
//   audio output  float* const*        the channels of the output stem
//   buffer length const std::int32_t*  frames in this block
//   transport     const AAX_TransportState*
//   private data  the block of the size described, filled by the instance
using AAX_Context = void* const*;

// The process procedure of a component: renders every instance given, on the host's audio
// thread.
using AAX_ProcessProc = void(AAX_CALLBACK*)(const AAX_Context* instances, std::int32_t count);

class AAX_IObject;
// A create callback registered with an ID: returns a new object the caller owns (release it),
// or null.
using AAX_CreateObjectProc = AAX_IObject*(AAX_CALLBACK*)();

// IDs of the create callbacks.
enum AAX_ProcPtrID : std::int32_t {
    AAX_PROC_EFFECT_PARAMETERS = 0,
    AAX_PROC_EFFECT_GUI = 1,
};

// What every object a create callback makes has: the host releases it when done with it.
class AAX_IObject {
public:
    // Destroys the object; it must not be used afterwards.
    virtual void AAX_CALLBACK Release() = 0;

protected:
    ~AAX_IObject() = default;
};
