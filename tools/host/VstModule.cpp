/*
 * Loads a VST3 bundle. It checks the bundle directory and the platform library, opens the library,
 * resolves the entry, exit and factory exports, calls the entry function and keeps the factory.
 * Unload undoes this in reverse order: it releases the factory, calls the exit function only after
 * a successful entry, then closes the library. Both the constructor's catch and the destructor use
 * it, so a partly loaded module is torn down the same way.
 */
#include "tools/host/VstModule.h"

#include "tools/host/HostError.h"
#include "tools/host/SharedLibrary.h"

#include <filesystem>

namespace tdl::host {

using namespace Steinberg;
namespace fs = std::filesystem;

namespace {

fs::path BundleDirectory(const std::string& bundlePath)
{
    fs::path bundle(bundlePath);
    // With a trailing slash there is no filename: "Echo.vst3/" gives an empty filename, and
    // parent_path turns it into "Echo.vst3".
    return bundle.has_filename() ? bundle : bundle.parent_path(); // a trailing slash
}

} // namespace

std::string VstModule::LibraryPathOf(const std::string& bundlePath)
{
    const fs::path bundle = BundleDirectory(bundlePath);
    // On Linux, "plugins/Echo.vst3" gives "plugins/Echo.vst3/Contents/x86_64-linux/Echo.so", with
    // forward slashes.
    return (bundle / SharedLibrary::PathInBundle(bundle.stem().string())).generic_string();
}

VstModule::VstModule(const std::string& bundlePath)
    : libraryPath_(LibraryPathOf(bundlePath))
{
    if (BundleDirectory(bundlePath).extension() != ".vst3")
        throw HostError("not a VST3 bundle (expected a directory named <name>.vst3): " + bundlePath);
    // These error_code overloads do not throw, and a filesystem error counts as "does not exist".
    std::error_code ec;
    if (!fs::is_directory(BundleDirectory(bundlePath), ec))
        throw HostError("no VST3 bundle at " + bundlePath + ": that directory does not exist");
    if (!fs::is_regular_file(libraryPath_, ec))
        throw HostError("bundle has no library for this platform: " + libraryPath_ + " does not exist");

    std::string why;
    handle_ = SharedLibrary::Open(libraryPath_, &why);
    if (handle_ == nullptr)
        throw HostError("cannot load " + libraryPath_ + ": " + why);
    try {
        const auto find = [this](const char* name) {
            void* symbol = SharedLibrary::Find(handle_, name);
            if (symbol == nullptr)
                throw HostError(libraryPath_ + " does not export " + name);
            return symbol;
        };
        // All three exports are resolved before Enter, so a missing export fails before the
        // module's entry code runs.
        void* const entry = find(kModuleEntryName);
        exitFunction_ = reinterpret_cast<ModuleExitFunction>(find(kModuleExitName));
        const auto getFactory = reinterpret_cast<GetFactoryFunction>(find(kGetFactoryName));
        if (!SharedLibrary::Enter(entry, handle_))
            throw HostError(std::string(kModuleEntryName) + " of " + libraryPath_ + " returned false");
        // This is set only after the entry returns true, so the exit function runs only to pair
        // with a successful entry.
        entered_ = true;
        factory_ = IPtr<IPluginFactory>::Adopt(getFactory());
        if (!factory_)
            throw HostError(std::string(kGetFactoryName) + " of " + libraryPath_ + " returned no factory");
    } catch (...) {
        Unload();
        throw;
    }
}

VstModule::~VstModule()
{
    Unload();
}

void VstModule::Unload()
{
    // The factory is released before the exit function and the close, while the library's code is
    // still loaded.
    factory_.reset();
    if (entered_ && exitFunction_ != nullptr)
        if (!exitFunction_())
            Warn(std::string(kModuleExitName) + " of " + libraryPath_ + " returned false");
    entered_ = false;
    if (handle_ != nullptr)
        SharedLibrary::Close(handle_);
    // After this, entered_ is false and handle_ is null, so calling Unload again does nothing.
    handle_ = nullptr;
}

} // namespace tdl::host
