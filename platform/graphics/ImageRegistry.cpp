/*
 * Keeps the registered embedded images in one function-local table guarded by a mutex. Register
 * scans the whole vector for a clashing id or path before appending. Both lookups scan the same
 * vector in registration order and copy out the first match.
 */
#include "platform/graphics/ImageRegistry.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace {
struct Table {
    std::mutex mutex;
    std::vector<EmbeddedImage> images;
};

// Built on first use, so registrations from other translation units' static initialisers
// always find it constructed.
Table& TheTable()
{
    static Table table;
    return table;
}
} // namespace

bool ImageRegistry::Register(const EmbeddedImage& image)
{
    Table& t = TheTable();
    std::lock_guard<std::mutex> lock(t.mutex);
    for (const EmbeddedImage& known : t.images) {
        // A clash on either the id or the path refuses the whole record, so no two entries share
        // either one. strcmp expects both paths to be non-null.
        if (known.id == image.id || std::strcmp(known.path, image.path) == 0)
            return false;
    }
    t.images.push_back(image);
    return true;
}

bool ImageRegistry::FindById(int id, EmbeddedImage* out)
{
    Table& t = TheTable();
    std::lock_guard<std::mutex> lock(t.mutex);
    for (const EmbeddedImage& known : t.images) {
        if (known.id == id) {
            *out = known;
            return true;
        }
    }
    return false;
}

bool ImageRegistry::FindByPath(const char* path, EmbeddedImage* out)
{
    // A null path matches nothing, so the strcmp below never sees null.
    if (!path)
        return false;
    Table& t = TheTable();
    std::lock_guard<std::mutex> lock(t.mutex);
    for (const EmbeddedImage& known : t.images) {
        if (std::strcmp(known.path, path) == 0) {
            *out = known;
            return true;
        }
    }
    return false;
}
