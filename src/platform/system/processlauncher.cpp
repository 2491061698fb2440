/*
 * Builds the argument list, starts the child with this program's environment and leaves its pid to
 * a detached thread that waits for it.
 */
#include "platform/system/processlauncher.h"

#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char **environ;

namespace kv {

bool SpawnProcessLauncher::start(const std::filesystem::path &program,
                                 const std::vector<std::string> &arguments)
{
    std::string path = program.string();
    std::vector<std::string> args;
    args.reserve(arguments.size() + 1);
    args.push_back(path);
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char *> argv;
    // The pointers lead into the strings of args, so args must be complete before this loop and
    // stay unchanged until posix_spawn returns.
    for (auto &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    // Collect the child when it ends so that it leaves no zombie behind.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

} // namespace kv
