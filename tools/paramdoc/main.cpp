// tdl-paramdoc: the README's parameter reference, written from the plug-in's own records.
//   tdl-paramdoc                 print it
//   tdl-paramdoc --check FILE    exit 1 when FILE's marked block differs from it
//   tdl-paramdoc --update FILE   replace FILE's marked block with it
#include "core/Creation.h"
#include "core/TarvixDuskline.h"
#include "tools/paramdoc/ParameterDoc.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

namespace {

using namespace tdl::paramdoc;

bool ReadFile(const std::string& path, std::string* text)
{
    // The result reflects only the input stream's state, which is false when the file could not be
    // opened. An empty file reads as "" and returns true.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    *text = content.str();
    return static_cast<bool>(file);
}

// The first line where the two texts differ, 1-based.
int FirstDifferentLine(const std::string& a, const std::string& b)
{
    // Returns 0 when the texts match line for line. When one text runs out first, it returns the
    // line after the shorter text's last line. For "x\ny" against "x\nz" the result is 2.
    std::istringstream left(a), right(b);
    std::string lineA, lineB;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(left, lineA));
        const bool moreB = static_cast<bool>(std::getline(right, lineB));
        if (!moreA && !moreB)
            return 0;
        if (moreA != moreB || lineA != lineB)
            return line;
    }
}

// Exit code 2 means a read, marker or write problem and 1 means --check found a difference. Any
// mode other than --check updates the file, even when the block already matches.
int CheckOrUpdate(const std::string& mode, const std::string& path, const std::string& reference)
{
    std::string document;
    if (!ReadFile(path, &document)) {
        std::cerr << "tdl-paramdoc: cannot read " << path << '\n';
        return 2;
    }
    const auto block = MarkedBlock(document);
    if (!block) {
        std::cerr << "tdl-paramdoc: " << path << " has no block between the lines " << kBeginMarker << " and "
                  << kEndMarker << '\n';
        return 2;
    }
    if (mode == "--check") {
        if (*block == reference)
            return 0;
        std::cerr << "tdl-paramdoc: the parameter table in " << path << " differs from the plug-in's (line "
                  << FirstDifferentLine(*block, reference)
                  << " of the table); run scripts/update-docs.sh and commit the result\n";
        return 1;
    }
    // The file is truncated before writing. ReplaceMarkedBlock finds the same span MarkedBlock
    // found above, so the optional it returns holds a value here.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << *ReplaceMarkedBlock(document, reference);
    out.close();
    if (!out) {
        std::cerr << "tdl-paramdoc: cannot write " << path << '\n';
        return 2;
    }
    std::cout << "updated the parameter table in " << path << '\n';
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The plug-in instance exists only to supply its parameter records; the reference is built
    // before the arguments are checked.
    const std::unique_ptr<TarvixDuskline> plug(CreateTarvixDuskline());
    const std::string reference = ParameterReference(*plug);
    if (argc == 1) {
        std::cout << reference;
        return 0;
    }
    const std::string mode = argv[1];
    // Anything else, including extra arguments or a missing FILE, prints the usage line and exits
    // with 2.
    if (argc == 3 && (mode == "--check" || mode == "--update"))
        return CheckOrUpdate(mode, argv[2], reference);
    std::cerr << "usage: tdl-paramdoc [--check FILE | --update FILE]\n";
    return 2;
}
