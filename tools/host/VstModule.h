// Loads a VST3 bundle as the platform's hosts do: the bundle's library for this platform
// (SharedLibrary.h), its module entry function (ModuleEntry or InitDll), GetPluginFactory; and
// on destruction releases the factory, calls the module exit function and unloads the library.
#pragma once

#include "platform/vst3/ModuleEntry.h"
#include "tools/host/InterfacePtr.h"

#include <string>

namespace tdl::host {

class VstModule {
public:
    // Throws HostError when the bundle's library is missing, fails to load, lacks one of
    // the three entry points, refuses ModuleEntry or hands out no factory.
    explicit VstModule(const std::string& bundlePath);
    ~VstModule();
    VstModule(const VstModule&) = delete;
    VstModule& operator=(const VstModule&) = delete;

    // The library inside a bundle directory, e.g. on Linux
    // Foo.vst3 -> Foo.vst3/Contents/x86_64-linux/Foo.so.
    static std::string LibraryPathOf(const std::string& bundlePath);

    Steinberg::IPluginFactory* Factory() const { return factory_.get(); }
    const std::string& LibraryPath() const { return libraryPath_; }

private:
    void Unload();

    std::string libraryPath_;
    void* handle_ = nullptr;
    bool entered_ = false;
    Steinberg::ModuleExitFunction exitFunction_ = nullptr;
    IPtr<Steinberg::IPluginFactory> factory_;
};

} // namespace tdl::host
