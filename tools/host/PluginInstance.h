// One plug-in instance as a host sets it up: the factory's audio effect class created and
// initialised, its edit controller (the same object or a separate one, connected to the
// component), parameters by title, and the component's state.
#pragma once

#include "platform/vst3/IAudioProcessor.h"
#include "platform/vst3/IComponent.h"
#include "platform/vst3/IConnectionPoint.h"
#include "platform/vst3/IEditController.h"
#include "platform/vst3/IPluginFactory.h"
#include "tools/host/HostContext.h"
#include "tools/host/InterfacePtr.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tdl::host {

struct ParameterRow {
    Steinberg::Vst::ParamID id = 0;
    std::string title;
    std::string shortTitle;
    std::string units;
    Steinberg::int32 stepCount = 0;
    double defaultNormalized = 0.0;
    double normalized = 0.0;
    std::string display; // the controller's text for the current value
    Steinberg::int32 flags = 0;
    // The plain values at the normalised ends 0 and 1 (the lower one first) and of the default.
    double minPlain = 0.0;
    double maxPlain = 0.0;
    double defaultPlain = 0.0;
    std::string defaultDisplay;
    // The controller's text of every step of a list or switch, first step first; empty for
    // continuous parameters and for ones with too many steps to list.
    std::vector<std::string> valueTexts;
};

struct ParameterChange {
    Steinberg::Vst::ParamID id;
    double normalized;
};

class PluginInstance {
public:
    // Creates the factory's first "Audio Module Class" class. Throws HostError when there is
    // none or a step of the set-up fails; a missing controller or a failed connection or
    // state hand-over between component and controller is a warning.
    explicit PluginInstance(Steinberg::IPluginFactory* factory);
    ~PluginInstance();
    PluginInstance(const PluginInstance&) = delete;
    PluginInstance& operator=(const PluginInstance&) = delete;

    const std::string& ClassName() const { return className_; }
    Steinberg::Vst::IComponent* Component() const { return component_.get(); }
    Steinberg::Vst::IAudioProcessor* Processor() const { return processor_.get(); }
    // Null when the plug-in has no controller.
    Steinberg::Vst::IEditController* Controller() const { return controller_.get(); }
    bool HasSeparateController() const { return separateController_; }

    // Every parameter the controller lists, with its range, current value and display texts.
    std::vector<ParameterRow> Parameters() const;

    // The parameters as the host shows them: read when the instance is made and again on the
    // plug-in's restart request for values or titles; a row changes with the host's own edits
    // and with the values the plug-in reports in a block's output changes.
    const std::vector<ParameterRow>& HostView() const { return hostView_; }
    const ComponentHandler& Handler() const { return *handler_.get(); }

    // Takes the values the plug-in reported during a block, as a host does on its own thread
    // after the block: each parameter's last point goes into the host view and to the
    // controller.
    void ReceiveOutputChanges(Steinberg::Vst::IParameterChanges* changes);

    // Sets the parameter with this title to a plain value: converted by the controller,
    // set on it, and queued for the processor's next block. A value outside the range is
    // clamped with a warning. Throws HostError for an unknown title or a value the
    // controller cannot convert.
    ParameterChange SetParameterPlain(std::string_view title, double plainValue);

    // Sets the parameter with this title from a value as a person writes it (one of its
    // value texts, or a number with or without its unit; see ParameterText.h) and queues it
    // like SetParameterPlain. Throws HostError, naming the title and the value, for an
    // unknown title, an unreadable value or a number outside the range.
    ParameterChange SetParameterText(std::string_view title, std::string_view text);

    // Changes not yet delivered to the processor; the processing session takes them.
    std::vector<ParameterChange>& PendingChanges() { return pending_; }

    // The component's state bytes, and restoring them (to the component, then to a separate
    // controller). Both throw HostError when the plug-in reports failure.
    std::vector<std::uint8_t> SaveState() const;
    void LoadState(const std::vector<std::uint8_t>& bytes);

private:
    ParameterRow FindParameter(std::string_view title) const;
    ParameterChange SetNormalized(const ParameterRow& row, double normalized);
    void Create(Steinberg::IPluginFactory* factory);
    void CreateController(Steinberg::IPluginFactory* factory);
    void Teardown();
    // Re-reads the host view's row of this parameter (value and display text).
    void RefreshRow(Steinberg::Vst::ParamID id);

    IPtr<HostApplication> hostContext_;
    IPtr<ComponentHandler> handler_;
    IPtr<Steinberg::IPluginFactory> factory_;
    std::string className_;
    IPtr<Steinberg::Vst::IComponent> component_;
    IPtr<Steinberg::Vst::IAudioProcessor> processor_;
    IPtr<Steinberg::Vst::IEditController> controller_;
    IPtr<Steinberg::Vst::IConnectionPoint> componentConnection_;
    IPtr<Steinberg::Vst::IConnectionPoint> controllerConnection_;
    bool componentInitialized_ = false;
    bool controllerInitialized_ = false;
    bool separateController_ = false;
    std::vector<ParameterChange> pending_;
    std::vector<ParameterRow> hostView_;
};

} // namespace tdl::host
