// SPDX-License-Identifier: MIT
// Runs a command several times and prints the smallest peak resident set it reached, in KiB:
// the least noisy reading of what the command itself needs.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char **argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: max_rss RUNS COMMAND [ARG...]\n");
    return 2;
  }
  int runs = std::atoi(argv[1]);
  long least = LONG_MAX;
  for (int i = 0; i < runs; ++i) {
    pid_t pid = fork();
    if (pid == 0) {
      int devnull = open("/dev/null", O_WRONLY);
      dup2(devnull, 1);
      dup2(devnull, 2);
      execv(argv[2], argv + 2);
      _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) == 127) return 1;
    if (usage.ru_maxrss < least) least = usage.ru_maxrss;
  }
  std::printf("%ld\n", least);
  return 0;
}
