/*
 * Runs a program in a child process and returns what it wrote and how it ended. The parent sets up
 * the pipes, arguments and environment before forking; the child rearranges its descriptors and
 * executes the program. The parent then drains both outputs under one deadline, kills the child if
 * that passes, and reaps it last.
 */
#include "process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The result borrows the strings' storage, so they must outlive it unchanged; the closing null is
// what execve needs to find the end.
std::vector<char *> pointers(const std::vector<std::string> &strings) {
  std::vector<char *> p;
  p.reserve(strings.size() + 1);
  for (const auto &s : strings) p.push_back(const_cast<char *>(s.c_str()));
  p.push_back(nullptr);
  return p;
}

// Drains both pipes until they close or time runs out, and closes them.
bool collect(int out_fd, int err_fd, run_result &r, int timeout_seconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
  pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
  std::string *sinks[2] = {&r.out, &r.err};
  while (fds[0].fd >= 0 || fds[1].fd >= 0) {
    // Measured afresh each round against a fixed deadline, so a child that keeps writing cannot
    // extend its time.
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || (poll(fds, 2, static_cast<int>(left.count())) < 0 && errno != EINTR)) {
      for (auto &f : fds)
        if (f.fd >= 0) close(f.fd);
      return false;
    }
    // A descriptor of -1 is one finished or never opened, which poll ignores too. A hang-up also
    // sets revents, so the read that returns 0 is reached.
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[65536];
      ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        close(fds[i].fd);
        fds[i].fd = -1;
      }
    }
  }
  return true;
}

} // namespace

run_result run(const std::vector<std::string> &argv, const std::vector<std::string> &env,
               const run_options &options) {
  run_result r;
  int out_pipe[2] = {-1, -1};
  int err_pipe[2];
  if (pipe(err_pipe) != 0) return r;
  if (options.out != output_to::dev_full && options.out != output_to::closed && pipe(out_pipe) != 0) return r;
  // With the read end closed before the child writes, its first write meets a pipe with no reader.
  if (options.out == output_to::reader_gone) {
    close(out_pipe[0]);
    out_pipe[0] = -1;
  }
  auto args = pointers(argv);
  // The sanitizers' settings reach every child, whatever environment the test gives it.
  std::vector<std::string> full_env = env;
  for (const char *name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
    if (const char *value = std::getenv(name)) full_env.push_back(std::string(name) + "=" + value);
  // Taken after the last push_back, since growing full_env could move the strings these pointers
  // refer to.
  auto environment = pointers(full_env);

  pid_t pid = fork();
  if (pid == 0) {
    signal(SIGPIPE, options.ignore_sigpipe ? SIG_IGN : SIG_DFL);
    dup2(err_pipe[1], 2);
    switch (options.out) {
    case output_to::closed:
      close(1);
      break;
    case output_to::dev_full: {
      int full = open("/dev/full", O_WRONLY);
      dup2(full, 1);
      close(full);
      break;
    }
    default:
      dup2(out_pipe[1], 1);
    }
    for (int fd : {out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]})
      if (fd > 2) close(fd);
    int devnull = open("/dev/null", O_RDONLY);
    dup2(devnull, 0);
    if (devnull > 2) close(devnull);
    execve(args[0], args.data(), environment.data());
    // Reached when execve fails; _exit skips flushing stdio buffers copied from the parent.
    _exit(127);
  }
  // While the parent held a write end, collect would see no end of file and would wait out the
  // whole timeout.
  close(err_pipe[1]);
  if (out_pipe[1] >= 0) close(out_pipe[1]);
  bool finished = collect(out_pipe[0], err_pipe[0], r, options.timeout_seconds);
  if (!finished) {
    r.timed_out = true;
    kill(pid, SIGKILL);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) r.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
  return r;
}
