// Where the graphics context finds the PNG file of an image, by the id and path the editor
// loads it with. The build chooses one source per platform:
//   Linux: the images built into the program (ImageRegistry), by id and then by path.
//   Windows: the module's resources of type "PNG" (language 1033) by id, looked up only when
//   the path ends in "png" in any letter case.
#pragma once

#include <cstddef>
#include <string>

struct ImageFileBytes {
    const unsigned char* data = nullptr; // static storage: lives as long as the module
    std::size_t size = 0;
};

// True with the file's bytes in *out; false with the reason in *why.
bool FindImageFile(int id, const char* path, ImageFileBytes* out, std::string* why);
