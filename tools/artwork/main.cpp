// Draws the editor's images into <output root>/resources/img/ together with
// resources/img/manifest.tsv, or composes a preview of the whole editor.
//   tdl_artwork <output root>
//   tdl_artwork --preview <file.png>
// The output depends only on this program, cairo and the Liberation Sans font,
// so a second run reproduces the committed images byte for byte.
#include "tools/artwork/ImageTable.h"
#include "tools/artwork/PngFile.h"
#include "tools/artwork/Preview.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace {

constexpr const char* kManifestPath = "resources/img/manifest.tsv";

bool WriteImages(const std::filesystem::path& root)
{
    std::error_code ec;
    std::filesystem::create_directories(root / "resources/img", ec);
    if (ec) {
        std::fprintf(
            stderr, "cannot create %s: %s\n", (root / "resources/img").c_str(), ec.message().c_str());
        return false;
    }
    std::ofstream manifest(root / kManifestPath, std::ios::binary);
    manifest << "# id\tpath\tframes\tframeWidth\tframeHeight\n";
    for (const art::ImageSpec& spec : art::ImageTable()) {
        const art::Surface strip = spec.render(spec);
        if (!art::WriteRgbaPng(strip.get(), (root / spec.path).string()))
            return false;
        manifest << spec.id << '\t' << spec.path << '\t' << spec.frames << '\t' << spec.frameWidth << '\t'
                 << spec.frameHeight << '\n';
    }
    manifest.close();
    if (!manifest) {
        std::fprintf(stderr, "cannot write %s\n", (root / kManifestPath).c_str());
        return false;
    }
    return true;
}

int Usage()
{
    std::fprintf(stderr, "usage: tdl_artwork <output root>\n       tdl_artwork --preview <file.png>\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string first = argc > 1 ? argv[1] : "";
    if (argc == 2 && first != "--preview" && !first.empty() && first[0] != '-') {
        art::RequireFixedFont();
        const bool ok = WriteImages(first);
        cairo_debug_reset_static_data();
        FcFini();
        return ok ? 0 : 1;
    }
    if (argc == 3 && first == "--preview") {
        art::RequireFixedFont();
        const bool ok = art::WritePreview(argv[2]);
        cairo_debug_reset_static_data();
        FcFini();
        return ok ? 0 : 1;
    }
    return Usage();
}
