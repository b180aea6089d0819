/*
 * Caches decoded images in a process-wide map from the image's byte pointer to a weak reference.
 * One mutex is held across the whole lookup and decode. A live entry is shared; a new or expired
 * one is decoded and stored again.
 */
#include "platform/graphics/SharedImages.h"

#include "platform/graphics/PngCodec.h"

#include <map>
#include <mutex>

namespace {

// Keyed by the image's bytes, which are static and unique to it.
struct Cache {
    std::mutex mutex;
    std::map<const unsigned char*, std::weak_ptr<const DecodedImage>> images;
};

Cache& TheCache()
{
    static Cache cache;
    return cache;
}

} // namespace

std::shared_ptr<const DecodedImage> DecodeShared(const ImageFileBytes& image, std::string* error)
{
    Cache& cache = TheCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    // operator[] inserts an empty weak entry on first use, and lock() treats that entry like an
    // expired one.
    std::weak_ptr<const DecodedImage>& entry = cache.images[image.data];
    if (std::shared_ptr<const DecodedImage> shared = entry.lock())
        return shared;
    auto decoded = std::make_shared<DecodedImage>();
    if (!DecodePng(image.data, image.size, decoded.get(), error)) {
        // The entry added above is removed so the failure leaves no trace in the map.
        cache.images.erase(image.data);
        return nullptr;
    }
    // Only a weak reference is kept, so the pixels are freed when the last caller drops its
    // shared_ptr.
    entry = decoded;
    return decoded;
}
