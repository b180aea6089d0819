// An Xvfb server of a test's or a benchmark's own, with DISPLAY pointing at it while it runs
// (the display number picked by the server itself).
#pragma once

#include <sys/types.h>

#include <string>

namespace tdl::test {

// Started on construction, stopped on destruction.
class XvfbServer {
public:
    // withSharedMemory false starts the server without the MIT-SHM extension.
    explicit XvfbServer(bool withSharedMemory = true);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool Running() const { return pid_ > 0; }
    // Why the server did not start.
    const std::string& Problem() const { return problem_; }

private:
    pid_t pid_ = -1;
    std::string problem_;
};

} // namespace tdl::test
