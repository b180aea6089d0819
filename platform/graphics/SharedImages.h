// Decoded images (as the platform's image source finds them) shared by every graphics context
// in the process: each image is decoded once, and its pixels, which nothing changes after
// decoding, are handed out to every context that loads it. An image goes when the last context holding it does.
//
// Threads: any thread but the audio thread; lookups and decoding take an internal mutex.
#pragma once

#include "platform/graphics/ImageSource.h"

#include <memory>
#include <string>

struct DecodedImage;

// The decoded pixels of an image file found by the image source, or null with the reason in
// *error when its bytes cannot be decoded. A failure is not kept: the next call tries again and reports again.
std::shared_ptr<const DecodedImage> DecodeShared(const ImageFileBytes& image, std::string* error);
