#include "platform/graphics/ImageSource.h"
#include "platform/graphics/win/PluginModule.h"

#include <windows.h>

#include <cctype>
#include <cstring>

namespace {
// The language every image resource is stored under: English (United States).
constexpr WORD kImageLanguage = 1033;

bool EndsInPng(const char* path)
{
    const std::size_t n = path ? std::strlen(path) : 0;
    if (n < 3)
        return false;
    const char* ext = path + n - 3;
    return std::tolower(static_cast<unsigned char>(ext[0])) == 'p'
        && std::tolower(static_cast<unsigned char>(ext[1])) == 'n'
        && std::tolower(static_cast<unsigned char>(ext[2])) == 'g';
}
} // namespace

bool FindImageFile(int id, const char* path, ImageFileBytes* out, std::string* why)
{
    // The loader's check "imgResourceFound" fails for a path that is not a PNG file and for an
    // id the module holds no PNG resource for.
    if (!EndsInPng(path)) {
        *why = "imgResourceFound failed: the path does not end in png";
        return false;
    }
    const HMODULE module = PluginModule();
    HRSRC resource = FindResourceExW(module, L"PNG", MAKEINTRESOURCEW(id), kImageLanguage);
    HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    const DWORD size = resource ? SizeofResource(module, resource) : 0;
    if (bytes == nullptr || size == 0) {
        *why = "imgResourceFound failed: the module holds no resource of type PNG with this id";
        return false;
    }
    out->data = static_cast<const unsigned char*>(bytes);
    out->size = size;
    return true;
}
