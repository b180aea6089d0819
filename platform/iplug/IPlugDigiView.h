// The framework's RTAS editor view, registered with the plug-in group under the name
// "IPlugDigiView".
//
// Threads: the host's user-interface thread.
#pragma once

#include "platform/rtas/CEffectGroup.h"
#include "platform/rtas/RtasPlatform.h"
#include "platform/rtas/RtasView.h"

class IPlugProcessRTAS;

inline constexpr const char* kIPlugDigiViewName = "IPlugDigiView";

class IPlugDigiView : public RtasView {
public:
    explicit IPlugDigiView(IPlugProcessRTAS& process) : process_(process) {}

    // No window layer is built for this view yet: Open makes no window and answers false.
    bool Open(void* parentWindow) override;
    void Close() override {}

    IPlugProcessRTAS& Process() const { return process_; }

    // The view class's creator: a view of an IPlugProcessRTAS, null for any other process
    // object or when no memory is left.
    static RtasView* Create(CEffectProcess* process);

private:
    IPlugProcessRTAS& process_;
};

// The framework's registration of its view class with the group.
void RegisterIPlugDigiView(CEffectGroup& group);
