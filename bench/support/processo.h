// A program run as a whole process for the benchmarks that time one: its
// standard output to a file, its exit status, and the child's peak
// resident memory.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace Brivona::Bench {

// argomenti[0] is the program's path; uscita the file its standard output
// goes to (created or emptied). The exit status, -1 when the program did not
// start or did not exit; piccoKiB, when given, the child's peak resident
// memory in KiB.
inline int EseguiProcesso(std::vector<std::string> argomenti, const std::string &uscita,
                          long *piccoKiB = nullptr) {
    std::vector<char *> argv;
    for (std::string &a : argomenti) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t azioni;
    posix_spawn_file_actions_init(&azioni);
    posix_spawn_file_actions_addopen(&azioni, STDOUT_FILENO, uscita.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    const int avvio = posix_spawn(&pid, argv[0], &azioni, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&azioni);
    if (avvio != 0) {
        return -1;
    }
    int stato = 0;
    rusage uso{};
    if (wait4(pid, &stato, 0, &uso) != pid || !WIFEXITED(stato)) {
        return -1;
    }
    if (piccoKiB != nullptr) {
        *piccoKiB = uso.ru_maxrss;
    }
    return WEXITSTATUS(stato);
}

} // namespace Brivona::Bench
