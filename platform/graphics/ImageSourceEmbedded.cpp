/*
 * Finds an image's bytes in the built-in registry, first by id and then by path, and hands out the
 * registered pointer and size as they stand.
 */
#include "platform/graphics/ImageRegistry.h"
#include "platform/graphics/ImageSource.h"

bool FindImageFile(int id, const char* path, ImageFileBytes* out, std::string* why)
{
    EmbeddedImage found;
    if (!ImageRegistry::FindById(id, &found) && !ImageRegistry::FindByPath(path, &found)) {
        *why = "is not among the built-in images";
        return false;
    }
    out->data = found.data;
    out->size = found.size;
    return true;
}
