// The framework's RTAS editor view, registered with the plug-in group under the name
// "IPlugDigiView": the instance's editor shown inside the host's window (HostWindowEditor).
//
// Threads: the host's user-interface thread.
#pragma once

#include "platform/iplug/HostWindowEditor.h"
#include "platform/rtas/CEffectGroup.h"
#include "platform/rtas/RtasPlatform.h"
#include "platform/rtas/RtasView.h"

class IPlugProcessRTAS;

inline constexpr const char* kIPlugDigiViewName = "IPlugDigiView";

class IPlugDigiView : public RtasView {
public:
    explicit IPlugDigiView(IPlugProcessRTAS& process)
        : process_(process)
    {
    }

    // Opens the instance's editor in parentWindow, closing one opened earlier; false when no
    // window can be made there or this build has no window layer for it.
    bool Open(void* parentWindow) override;
    void Close() override { window_.Close(); }

    IPlugProcessRTAS& Process() const { return process_; }

    // The view class's creator: a view of an IPlugProcessRTAS, null for any other process
    // object or when no memory is left.
    static RtasView* Create(CEffectProcess* process);

private:
    IPlugProcessRTAS& process_;
    HostWindowEditor window_;
};

// The framework's registration of its view class with the group.
void RegisterIPlugDigiView(CEffectGroup& group);
