// Construction and teardown of the plug-in object.
#include "core/TarvixDuskline.h"

#include "core/Identity.h"
#include "core/ParameterTable.h"
#include "platform/graphics/IGraphics.h"

namespace {
constexpr int kEditorWidth = 1024;
constexpr int kEditorHeight = 570;
constexpr int kEditorFps = 0; // the framework's default frame rate
} // namespace

// The member initialisers build the modules in declaration order (the compressors draw their
// right-channel offsets from the C library's generator in that order) and give the meters,
// trackers and transport their construction values.
TarvixDuskline::TarvixDuskline(IPlugInstanceInfo info)
    : TarvixDusklineBase(TarvixIdentity::Plug(), info)
{
    DefineParameters(*this);

    // The editor's controls exist from here on, whether or not a window is ever opened, so
    // the handler and the slots reach them without checks. The framework owns the graphics
    // context once it is attached; until then the unique_ptr frees it if the layout fails.
    auto graphics = std::make_unique<IGraphics>(this, kEditorWidth, kEditorHeight, kEditorFps);
    editor = std::make_unique<EditorLayout>(this, graphics.get());
    graphics.release();
    AttachGraphics(editor->graphics);
    ResetSentMeterValues(editor->graphics->NControls());

    inputGainLinear = 1.0;
    outputGainLinear = 1.0;
    chainSlots[0] = static_cast<int>(ChainModule::Dynamics1);
    chainSlots[1] = static_cast<int>(ChainModule::Eq);
    chainSlots[2] = static_cast<int>(ChainModule::Dynamics2);

    // Every module, the chain order and the panels follow the defaults; the dynamics types
    // re-define attack and release with shape 1.
    for (int i = 0; i < ParamIndex::Count; ++i)
        ApplyParameterChange(i);

    lastBlockSize = 0;
    for (int slot = 0; slot < 2; ++slot) {
        grHold[slot] = 0.0;
        grHoldCount[slot] = 0;
    }
}

TarvixDuskline::~TarvixDuskline() { editor.reset(); }
