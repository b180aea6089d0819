// Process-wide table of the PNG images built into the program, found by numeric id or by
// path. The code that tdl_embed_images generates registers its images during static
// initialisation; the graphics context looks them up when it loads a bitmap.
//
// Threads: registration and lookup take an internal mutex; neither is meant for the audio
// thread.
#pragma once

#include <cstddef>

struct EmbeddedImage {
    int id = 0;
    const char* path = ""; // as written in the manifest, e.g. "resources/img/bkg.png"
    const unsigned char* data = nullptr; // the PNG file's bytes, static storage
    std::size_t size = 0;
};

namespace ImageRegistry {

// Adds an image. The first registration of an id or a path wins: a later one with the same id
// or path is refused (false). The record's strings and bytes must outlive every lookup.
bool Register(const EmbeddedImage& image);

// Copies the image registered under id (or path) into *out; false when there is none.
bool FindById(int id, EmbeddedImage* out);
bool FindByPath(const char* path, EmbeddedImage* out);

} // namespace ImageRegistry
