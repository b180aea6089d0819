/*
 * Sets up one plug-in instance from a factory and takes it down again. The constructor runs
 * Create, which creates and initialises the first audio effect class's component and gets its
 * processor, then calls CreateController. That either uses the component itself as the controller,
 * or creates, initialises, connects and syncs a separate one. A throw anywhere runs Teardown,
 * which undoes only the steps the flags record. Parameters reads rows fresh from the controller,
 * while hostView_ is a cached copy refreshed by restart requests, host edits and output changes;
 * host edits are also queued in pending_ for the processing session.
 */
#include "tools/host/PluginInstance.h"

#include "platform/vst3/TextFields.h"
#include "tools/host/HostError.h"
#include "tools/host/MemoryStream.h"
#include "tools/host/ParameterText.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace tdl::host {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// Counts beyond these are taken for garbage rather than walked.
constexpr int32 kMaxClasses = 4096;
constexpr int32 kMaxParameters = 1 << 16;

} // namespace

PluginInstance::PluginInstance(IPluginFactory* factory)
    : hostContext_(MakeHostObject<HostApplication>())
    , handler_(MakeHostObject<ComponentHandler>())
{
    // A restart reporting changed values or titles rereads the whole host view; other restart
    // flags leave it as it is.
    handler_->SetRestartListener([this](int32 flags) {
        if (flags & (IComponentHandler::kParamValuesChanged | IComponentHandler::kParamTitlesChanged))
            hostView_ = Parameters();
    });
    try {
        Create(factory);
        hostView_ = Parameters();
    } catch (...) {
        // The destructor does not run when a constructor throws, so Teardown is called here; its
        // flags limit it to the steps that completed.
        Teardown();
        throw;
    }
}

PluginInstance::~PluginInstance()
{
    Teardown();
}

void PluginInstance::Create(IPluginFactory* factory)
{
    if (factory == nullptr)
        throw HostError("no plug-in factory");
    // The factory is held for the instance's lifetime and is released last in Teardown, after the
    // objects made from it.
    factory_ = IPtr<IPluginFactory>::Share(factory);

    const int32 count = factory->countClasses();
    if (count < 0 || count > kMaxClasses)
        throw HostError("the factory reports " + std::to_string(count) + " classes");
    PClassInfo effect {};
    bool found = false;
    // The search stops at the first class in the audio effect category; a class whose info cannot
    // be read is warned about and skipped.
    for (int32 i = 0; i < count && !found; ++i) {
        PClassInfo info {};
        const tresult result = factory->getClassInfo(i, &info);
        if (result != kResultOk) {
            Warn("getClassInfo(" + std::to_string(i) + ") failed: " + ResultText(result));
            continue;
        }
        if (FieldToString(info.category) == kVstAudioEffectClass) {
            effect = info;
            found = true;
        }
    }
    if (!found)
        throw HostError(std::string("the factory offers no \"") + kVstAudioEffectClass + "\" class");
    className_ = FieldToString(effect.name);

    void* object = nullptr;
    const tresult created = factory->createInstance(effect.cid, IComponent::iid, &object);
    if (created != kResultOk || object == nullptr)
        throw HostError("creating \"" + className_ + "\" failed: " + ResultText(created));
    // createInstance hands back a reference of its own, so it is adopted rather than shared.
    component_ = IPtr<IComponent>::Adopt(static_cast<IComponent*>(object));
    Check(component_->initialize(hostContext_.get()), "IComponent::initialize");
    // Set only after initialize succeeds, so Teardown terminates only a component that was
    // initialised.
    componentInitialized_ = true;

    processor_ = QueryInterface<IAudioProcessor>(component_.get());
    if (!processor_)
        throw HostError("\"" + className_ + "\" is not an audio processor (no IAudioProcessor)");
    CreateController(factory);
}

void PluginInstance::CreateController(IPluginFactory* factory)
{
    // A component that answers IEditController is its own controller; no separate object is then
    // created, connected or terminated.
    controller_ = QueryInterface<IEditController>(component_.get());
    if (!controller_) {
        TUID controllerId {};
        const tresult known = component_->getControllerClassId(controllerId);
        if (known != kResultOk) {
            Warn("the plug-in has no edit controller (getControllerClassId: " + ResultText(known) + ")");
            // Without a controller the instance still processes audio, but Parameters returns no
            // rows and setting a parameter by title throws.
            return;
        }
        void* object = nullptr;
        const tresult created = factory->createInstance(controllerId, IEditController::iid, &object);
        if (created != kResultOk || object == nullptr) {
            Warn("creating the edit controller " + TuidToHex(controllerId)
                + " failed: " + ResultText(created));
            return;
        }
        controller_ = IPtr<IEditController>::Adopt(static_cast<IEditController*>(object));
        // Set before initialize, but Teardown terminates the controller only once
        // controllerInitialized_ is also set.
        separateController_ = true;
        Check(controller_->initialize(hostContext_.get()), "IEditController::initialize");
        controllerInitialized_ = true;

        componentConnection_ = QueryInterface<IConnectionPoint>(component_.get());
        controllerConnection_ = QueryInterface<IConnectionPoint>(controller_.get());
        // The pair is connected both ways only when both sides offer IConnectionPoint; otherwise
        // both pointers are cleared, so Teardown never disconnects half a pair.
        if (componentConnection_ && controllerConnection_) {
            const tresult there = componentConnection_->connect(controllerConnection_.get());
            const tresult back = controllerConnection_->connect(componentConnection_.get());
            if (there != kResultOk || back != kResultOk)
                Warn("connecting component and controller failed: " + ResultText(there) + ", "
                    + ResultText(back));
        } else {
            componentConnection_.reset();
            controllerConnection_.reset();
        }

        // The controller starts from the component's state, as it would from a saved project.
        // An empty state has nothing to hand over (and some plug-ins refuse to read one).
        auto stream = MakeHostObject<MemoryStream>();
        tresult synced = component_->getState(stream.get());
        if (synced == kResultOk && !stream->Bytes().empty()) {
            // The stream is rewound so the controller reads from the start of the bytes getState
            // wrote.
            stream->Rewind();
            synced = controller_->setComponentState(stream.get());
        }
        // A failed getState and a failed setComponentState both end here as a single warning.
        if (synced != kResultOk)
            Warn("handing the component's state to the controller failed: " + ResultText(synced));
    }
    // Set for both kinds of controller, so restart requests reach the listener either way.
    const tresult handled = controller_->setComponentHandler(handler_.get());
    if (handled != kResultOk)
        Warn("setComponentHandler failed: " + ResultText(handled));
}

void PluginInstance::Teardown()
{
    const auto report = [](tresult result, const char* call) {
        if (result != kResultOk)
            Warn(std::string(call) + " failed: " + ResultText(result));
    };
    // Both directions are disconnected before either side is terminated, the reverse of the set-up
    // order.
    if (componentConnection_ && controllerConnection_) {
        report(componentConnection_->disconnect(controllerConnection_.get()), "IConnectionPoint::disconnect");
        report(controllerConnection_->disconnect(componentConnection_.get()), "IConnectionPoint::disconnect");
    }
    componentConnection_.reset();
    controllerConnection_.reset();
    // A combined component and controller is terminated only once, through the component below.
    if (separateController_ && controllerInitialized_)
        report(controller_->terminate(), "IEditController::terminate");
    controllerInitialized_ = false;
    // Interfaces are released in the reverse order of their creation, with the factory last.
    controller_.reset();
    processor_.reset();
    if (componentInitialized_)
        report(component_->terminate(), "IComponent::terminate");
    componentInitialized_ = false;
    component_.reset();
    factory_.reset();
}

std::vector<ParameterRow> PluginInstance::Parameters() const
{
    std::vector<ParameterRow> rows;
    if (!controller_)
        return rows;
    const int32 count = controller_->getParameterCount();
    if (count < 0 || count > kMaxParameters)
        throw HostError("the controller reports " + std::to_string(count) + " parameters");
    for (int32 i = 0; i < count; ++i) {
        ParameterInfo info {};
        const tresult result = controller_->getParameterInfo(i, info);
        // A parameter whose info fails is left out, so row positions need not match controller
        // indices.
        if (result != kResultOk) {
            Warn("getParameterInfo(" + std::to_string(i) + ") failed: " + ResultText(result));
            continue;
        }
        ParameterRow row;
        row.id = info.id;
        row.title = Utf16FieldToUtf8(info.title);
        row.shortTitle = Utf16FieldToUtf8(info.shortTitle);
        row.units = Utf16FieldToUtf8(info.units);
        row.stepCount = info.stepCount;
        row.defaultNormalized = info.defaultNormalizedValue;
        row.flags = info.flags;
        row.normalized = controller_->getParamNormalized(info.id);
        row.display = DisplayText(*controller_.get(), row.id, row.normalized);
        DescribeRange(*controller_.get(), row);
        rows.push_back(std::move(row));
    }
    return rows;
}

ParameterRow PluginInstance::FindParameter(std::string_view title) const
{
    if (!controller_)
        throw HostError("the plug-in has no edit controller, so no parameter can be set by name");
    std::vector<ParameterRow> rows = Parameters();
    const auto row
        = std::find_if(rows.begin(), rows.end(), [&](const ParameterRow& r) { return r.title == title; });
    if (row == rows.end())
        throw HostError("no parameter titled \"" + std::string(title) + "\" (--list shows the titles)");
    return std::move(*row);
}

ParameterChange PluginInstance::SetParameterPlain(std::string_view title, double plainValue)
{
    const ParameterRow row = FindParameter(title);
    const double converted = controller_->plainParamToNormalized(row.id, plainValue);
    // A NaN or infinite result is refused instead of clamped, since clamping it would not give a
    // meaningful end of the range.
    if (!std::isfinite(converted))
        throw HostError(
            "the controller cannot convert " + std::to_string(plainValue) + " for \"" + row.title + "\"");
    // Example: with a linear -60 to 0 dB mapping, 6 converts to 1.1 and is clamped to 1.0 with a
    // warning naming the maximum; -90 converts to -0.5 and becomes 0.0, the minimum.
    const double normalized = std::clamp(converted, 0.0, 1.0);
    if (normalized != converted) {
        std::ostringstream message;
        message << plainValue << " is outside the range of \"" << row.title << "\"; using its "
                << (normalized == 0.0 ? "minimum" : "maximum");
        Warn(message.str());
    }
    return SetNormalized(row, normalized);
}

ParameterChange PluginInstance::SetParameterText(std::string_view title, std::string_view text)
{
    // Built before the search, so every HostError, whether from the lookup or the text parsing,
    // names the setting as it was typed.
    const std::string setting = "--set \"" + std::string(title) + "=" + std::string(text) + "\": ";
    try {
        const ParameterRow row = FindParameter(title);
        return SetNormalized(row, NormalizedFromText(*controller_.get(), row, text));
    } catch (const HostError& error) {
        throw HostError(setting + error.what());
    }
}

ParameterChange PluginInstance::SetNormalized(const ParameterRow& row, double normalized)
{
    // The value goes to the controller first; if that throws, nothing is queued.
    Check(controller_->setParamNormalized(row.id, normalized), "setParamNormalized(\"" + row.title + "\")");
    RefreshRow(row.id);
    const ParameterChange change { row.id, normalized };
    // Each parameter has at most one pending change: a second edit before the next block replaces
    // the first, so the processor gets only the latest value.
    const auto queued = std::find_if(
        pending_.begin(), pending_.end(), [&](const ParameterChange& c) { return c.id == change.id; });
    if (queued != pending_.end())
        *queued = change;
    else
        pending_.push_back(change);
    return change;
}

void PluginInstance::RefreshRow(ParamID id)
{
    // A parameter absent from the view changes nothing; if the controller gives no text, the old
    // display text stays.
    for (ParameterRow& row : hostView_) {
        if (row.id != id)
            continue;
        row.normalized = controller_->getParamNormalized(id);
        String128 text {};
        if (controller_->getParamStringByValue(id, row.normalized, text) == kResultOk)
            row.display = Utf16FieldToUtf8(text);
    }
}

void PluginInstance::ReceiveOutputChanges(IParameterChanges* changes)
{
    if (changes == nullptr || !controller_)
        return;
    const int32 count = changes->getParameterCount();
    for (int32 i = 0; i < count; ++i) {
        IParamValueQueue* queue = changes->getParameterData(i);
        int32 offset = 0;
        ParamValue value = 0.0;
        // Only a queue's last point is used, since the value at the end of the block is what the
        // host shows; empty or unreadable queues are skipped.
        if (queue == nullptr || queue->getPointCount() < 1
            || queue->getPoint(queue->getPointCount() - 1, offset, value) != kResultOk)
            continue;
        const ParamID id = queue->getParameterId();
        // The result is not checked here: the reported value is only mirrored into the controller.
        controller_->setParamNormalized(id, value);
        RefreshRow(id);
    }
}

std::vector<std::uint8_t> PluginInstance::SaveState() const
{
    auto stream = MakeHostObject<MemoryStream>();
    Check(component_->getState(stream.get()), "IComponent::getState");
    return stream->Bytes();
}

void PluginInstance::LoadState(const std::vector<std::uint8_t>& bytes)
{
    auto stream = MakeHostObject<MemoryStream>(bytes);
    Check(component_->setState(stream.get()), "IComponent::setState");
    // Only a separate controller is given the bytes as well; a combined one is the component that
    // has just read them.
    if (separateController_) {
        stream->Rewind();
        Check(controller_->setComponentState(stream.get()), "IEditController::setComponentState");
    }
}

} // namespace tdl::host
