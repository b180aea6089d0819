// Build-time tool behind tdl_embed_images: reads an image manifest, checks every PNG it lists
// (readable, undamaged, 8-bit RGBA, exactly frames x frame size) and writes a C++ source that
// registers the files' bytes with the ImageRegistry. Any fault fails the build with a message
// that names the image.
//
// Usage: tdl_embed_tool <manifest> <root> <output.cpp> <anchor symbol>
// Manifest: one image per line, tab-separated "id path frames frameWidth frameHeight", paths
// relative to <root>; empty lines and lines starting with '#' are skipped.
#include "platform/graphics/PngCodec.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
// One image from the manifest. line is the manifest line used in error messages; bytes are filled
// by CheckImage and written unchanged into the generated array.
struct Entry {
    int line = 0;
    int id = 0;
    std::string path;
    int frames = 0, frameWidth = 0, frameHeight = 0;
    std::vector<unsigned char> bytes;
};

// Accepts only a decimal string that strtol consumes to its end and that lies within -2147483647
// to 2147483647; "12x" fails and "007" gives 7.
bool ParseInt(const std::string& text, int* value)
{
    // Without this check, an empty field would leave end at its terminating zero and parse as 0.
    if (text.empty())
        return false;
    // errno is cleared so that an ERANGE seen afterwards comes from this call alone.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || errno != 0 || v < -2147483647L || v > 2147483647L)
        return false;
    *value = static_cast<int>(v);
    return true;
}

// Each tab starts a new field, so n tabs give n+1 fields: "a\t\tb" gives "a", "" and "b", and a
// line without tabs gives one field.
std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

// Binary mode keeps the bytes unchanged. Reaching the end sets eof and fail, so only bad() counts
// as a read error.
bool ReadFile(const std::string& path, std::vector<unsigned char>* bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Quotes s as a C++ string literal, escaping only quotes and backslashes: a"b becomes "a\"b".
std::string CString(const std::string& s)
{
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// Counts errors instead of stopping at the first one, so a single run reports every faulty line;
// main writes no output when Errors() is above zero.
class Checker {
public:
    explicit Checker(std::string manifest)
        : manifest_(std::move(manifest))
    {
    }

    void Error(int line, const std::string& what)
    {
        std::fprintf(stderr, "%s:%d: error: %s\n", manifest_.c_str(), line, what.c_str());
        ++errors_;
    }
    int Errors() const { return errors_; }

    // Checks one image's file against its manifest line; keeps the bytes.
    void CheckImage(const std::string& root, Entry& e)
    {
        const std::string name = "image " + std::to_string(e.id) + " (" + e.path + ")";
        if (!ReadFile(root + "/" + e.path, &e.bytes)) {
            Error(e.line, name + ": cannot read " + root + "/" + e.path);
            return;
        }
        PngHeader header;
        std::string why;
        // The header alone settles the format and size, so a mismatch is reported before a full
        // decode is tried.
        if (!ReadPngHeader(e.bytes.data(), e.bytes.size(), &header, &why)) {
            Error(e.line, name + ": not a readable PNG: " + why);
            return;
        }
        // A format error does not return, so a size mismatch in the same image is reported too.
        if (!header.rgba8)
            Error(e.line, name + ": not stored as 8-bit RGBA");
        // Frames are stacked vertically: 8 frames of 32 x 32 need a 32 x 256 image. The product is
        // taken in long long so it cannot overflow int.
        const long long expectedHeight = static_cast<long long>(e.frameHeight) * e.frames;
        if (header.width != e.frameWidth || header.height != expectedHeight) {
            std::ostringstream msg;
            msg << name << ": is " << header.width << " x " << header.height << " pixels, expected "
                << e.frameWidth << " x " << expectedHeight << " (" << e.frames << " frames of "
                << e.frameWidth << " x " << e.frameHeight << ")";
            Error(e.line, msg.str());
            return;
        }
        // A full decode finds damage that the header does not show; the decoded pixels are
        // discarded.
        DecodedImage decoded;
        if (!DecodePng(e.bytes.data(), e.bytes.size(), &decoded, &why))
            Error(e.line, name + ": damaged: " + why);
    }

private:
    std::string manifest_;
    int errors_ = 0;
};

// Line numbers count every line, skipped ones included, so errors name the right line. A bad line
// is reported and skipped while reading goes on.
std::vector<Entry> ReadManifest(const std::string& path, Checker& checker)
{
    std::vector<Entry> entries;
    std::ifstream in(path);
    if (!in) {
        checker.Error(0, "cannot read the manifest");
        return entries;
    }
    std::set<int> ids;
    std::set<std::string> paths;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Strips the carriage return of CRLF files, which would otherwise break parsing of the
        // last field.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> f = SplitTabs(line);
        Entry e;
        e.line = number;
        if (f.size() != 5) {
            checker.Error(number,
                "expected 5 tab-separated fields (id, path, frames, frame width, frame "
                "height), found "
                    + std::to_string(f.size()));
            continue;
        }
        e.path = f[1];
        // frames, frameWidth and frameHeight must all be at least 1, and the path must not be
        // empty.
        if (!ParseInt(f[0], &e.id) || !ParseInt(f[2], &e.frames) || !ParseInt(f[3], &e.frameWidth)
            || !ParseInt(f[4], &e.frameHeight) || e.frames < 1 || e.frameWidth < 1 || e.frameHeight < 1
            || e.path.empty()) {
            checker.Error(number,
                "malformed entry \"" + line
                    + "\": id and sizes must be integers, sizes "
                      "and frame count at least 1");
            continue;
        }
        // A duplicate is reported but its entry is kept, so its file is still checked.
        if (!ids.insert(e.id).second)
            checker.Error(number, "image id " + std::to_string(e.id) + " listed twice");
        if (!paths.insert(e.path).second)
            checker.Error(number, "path " + e.path + " listed twice");
        entries.push_back(std::move(e));
    }
    return entries;
}

// Writes to output.tmp and renames it only after every write succeeded, so a failed write leaves
// output untouched.
bool WriteSource(const std::string& output, const std::string& manifest, const std::string& anchor,
    const std::vector<Entry>& entries)
{
    const std::string temp = output + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << "// Generated from " << manifest
            << " by the image embedding tool; edit the manifest, not this file.\n"
            << "#include \"platform/graphics/ImageRegistry.h\"\n\nnamespace {\n";
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // Arrays are named by position, not by id; bytes are written in decimal, 24 to a line.
            out << "const unsigned char kImage" << i << "[] = {";
            const std::vector<unsigned char>& bytes = entries[i].bytes;
            for (std::size_t k = 0; k < bytes.size(); ++k)
                out << (k % 24 == 0 ? "\n    " : "") << static_cast<unsigned>(bytes[k]) << ',';
            out << "\n};\n";
        }
        // The generated Registrar object registers every image during static initialisation.
        out << "\nstruct Registrar {\n    Registrar()\n    {\n";
        for (std::size_t i = 0; i < entries.size(); ++i)
            out << "        ImageRegistry::Register({ " << entries[i].id << ", " << CString(entries[i].path)
                << ", kImage" << i << ", sizeof kImage" << i << " });\n";
        out << "    }\n};\nconst Registrar registrar;\n} // namespace\n\n"
            << "// Named on the link line, so that a static library holding this file never drops it.\n"
            << "extern \"C\" const int " << anchor << " = 0;\n";
        // The stream's error state is sticky, so this one check covers every earlier write.
        if (!out)
            return false;
    }
    return std::rename(temp.c_str(), output.c_str()) == 0;
}
} // namespace

// Exits with 2 on wrong usage, 1 when any check or the write fails, and 0 otherwise. Every image
// is checked before anything is written.
int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <manifest> <root> <output.cpp> <anchor symbol>\n", argv[0]);
        return 2;
    }
    const std::string manifest = argv[1], root = argv[2], output = argv[3], anchor = argv[4];
    Checker checker(manifest);
    std::vector<Entry> entries = ReadManifest(manifest, checker);
    for (Entry& e : entries)
        checker.CheckImage(root, e);
    if (checker.Errors() > 0) {
        std::fprintf(stderr, "%s: %d error(s); no images embedded\n", manifest.c_str(), checker.Errors());
        // Removes any earlier generated file, so a failed run leaves no output for the build to
        // pick up.
        std::remove(output.c_str());
        return 1;
    }
    if (!WriteSource(output, manifest, anchor, entries)) {
        std::fprintf(stderr, "%s: cannot write %s\n", manifest.c_str(), output.c_str());
        return 1;
    }
    return 0;
}
