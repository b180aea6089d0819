/*
 * Runs Xvfb as a child process and learns its display number through a pipe given to -displayfd,
 * then points DISPLAY at it for the rest of the process. Any failure records a reason in problem_
 * and leaves pid_ at -1, so Running() is false and the destructor does nothing. On success the
 * destructor sends SIGTERM and waits for the child, so no zombie is left behind.
 */
#include "xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace tdl::test {

namespace {
constexpr int kServerStartTimeoutMs = 15000;

// Tries each ':'-separated PATH entry in turn. An empty entry, or an unset PATH, gives a bare
// "Xvfb" relative to the working directory. With "/a:", for example, it tries "/a/Xvfb" and then
// "Xvfb", because the loop also runs for start == size.
bool InPath(const char* program)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::filesystem::path candidate
            = std::filesystem::path(dirs.substr(start, end - start)) / program;
        if (access(candidate.c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

XvfbServer::XvfbServer(bool withSharedMemory)
{
    if (!InPath("Xvfb")) {
        problem_ = "Xvfb is not installed";
        return;
    }
    int fds[2];
    // O_CLOEXEC keeps both pipe ends out of the exec'd server, which is why the child dup()s the
    // write end: the copy does not carry the close-on-exec flag.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        problem_ = "no pipe for the display number";
        return;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        // The server writes its display number to this descriptor once it is ready.
        const int displayFd = dup(fds[1]);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        const std::string fdText = std::to_string(displayFd);
        std::vector<const char*> args { "Xvfb", "-displayfd", fdText.c_str(), "-screen", "0", "1280x800x24",
            "-nolisten", "tcp" };
        if (!withSharedMemory) {
            args.push_back("-extension");
            args.push_back("MIT-SHM");
        }
        args.push_back(nullptr);
        execvp("Xvfb", const_cast<char* const*>(args.data()));
        _exit(127);
    }
    // The parent closes its write end, so a server that exits without writing gives end-of-file at
    // once instead of a full timeout.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        problem_ = "fork failed";
        return;
    }
    pid_ = pid;
    std::string number;
    pollfd ready { fds[0], POLLIN, 0 };
    char c = 0;
    // Reads one byte at a time until a newline, end-of-file, a read error, or 15 quiet seconds
    // before any one byte.
    while (poll(&ready, 1, kServerStartTimeoutMs) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty()) {
        problem_ = "Xvfb did not report a display";
        // The child is killed and reaped, so pid_ can go back to -1 with no process left behind.
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
        return;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
}

XvfbServer::~XvfbServer()
{
    if (pid_ <= 0)
        return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

} // namespace tdl::test
