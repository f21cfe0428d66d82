// SPDX-License-Identifier: MIT
#include "tests/support/process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

std::vector<char *> pointers(const std::vector<std::string> &strings) {
  std::vector<char *> p;
  p.reserve(strings.size() + 1);
  for (const auto &s : strings) p.push_back(const_cast<char *>(s.c_str()));
  p.push_back(nullptr);
  return p;
}

// The pipe a stream goes to, {-1, -1} when it goes elsewhere. With the read end closed
// before the child writes, its first write meets a pipe with no reader.
bool open_pipe(output_to to, int (&ends)[2]) {
  ends[0] = ends[1] = -1;
  if (to != output_to::pipe && to != output_to::reader_gone) return true;
  // Close-on-exec, so that a child started at the same time from another thread holds none.
  if (pipe2(ends, O_CLOEXEC) != 0) return false;
  if (to == output_to::reader_gone) {
    close(ends[0]);
    ends[0] = -1;
  }
  return true;
}

// In the child: makes `fd` what `to` says.
void connect(int fd, output_to to, const int (&ends)[2], const run_options &options) {
  switch (to) {
  case output_to::closed:
    close(fd);
    break;
  case output_to::with_out:
    dup2(1, fd);
    break;
  case output_to::file: {
    int file = open(options.out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(file, fd);
    if (file != fd) close(file);
    break;
  }
  case output_to::dev_full: {
    int full = open("/dev/full", O_WRONLY);
    dup2(full, fd);
    if (full != fd) close(full);
    break;
  }
  default:
    dup2(ends[1], fd);
  }
}

// Drains both pipes until they close or time runs out, and closes them.
bool collect(int out_fd, int err_fd, run_result &r, int timeout_seconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
  pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
  std::string *sinks[2] = {&r.out, &r.err};
  while (fds[0].fd >= 0 || fds[1].fd >= 0) {
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || (poll(fds, 2, static_cast<int>(left.count())) < 0 && errno != EINTR)) {
      for (auto &f : fds)
        if (f.fd >= 0) close(f.fd);
      return false;
    }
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

// A terminal stands where the pipe of a stream would: the test reads its other end.
bool open_terminal(output_to to, int (&ends)[2]) {
  if (to != output_to::terminal) return true;
  if (openpty(&ends[0], &ends[1], nullptr, nullptr, nullptr) != 0) return false;
  termios raw{};
  tcgetattr(ends[1], &raw);
  cfmakeraw(&raw); // bytes as written, no "\r" before each "\n"
  tcsetattr(ends[1], TCSANOW, &raw);
  fcntl(ends[0], F_SETFD, FD_CLOEXEC);
  return true;
}

} // namespace

run_result run(const std::vector<std::string> &argv, const std::vector<std::string> &env,
               const run_options &options) {
  run_result r;
  int out_pipe[2];
  int err_pipe[2];
  if (!open_pipe(options.out, out_pipe) || !open_pipe(options.err, err_pipe) ||
      !open_terminal(options.out, out_pipe) || !open_terminal(options.err, err_pipe))
    return r;
  auto args = pointers(argv);
  // The sanitizers' settings reach every child, whatever environment the test gives it.
  std::vector<std::string> full_env = env;
  for (const char *name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
    if (const char *value = std::getenv(name)) full_env.push_back(std::string(name) + "=" + value);
  auto environment = pointers(full_env);

  pid_t pid = fork();
  if (pid == 0) {
    signal(SIGPIPE, options.ignore_sigpipe ? SIG_IGN : SIG_DFL);
    if (options.stack_kib > 0) {
      rlimit stack{static_cast<rlim_t>(options.stack_kib) * 1024,
                   static_cast<rlim_t>(options.stack_kib) * 1024};
      setrlimit(RLIMIT_STACK, &stack);
    }
    // Standard input first, while 0 to 2 are all open: a closed stream must stay closed.
    int devnull = open("/dev/null", O_RDONLY);
    dup2(devnull, 0);
    if (devnull > 2) close(devnull);
    if (options.file_size_limit > 0) {
      signal(SIGXFSZ, SIG_IGN);
      rlimit size{static_cast<rlim_t>(options.file_size_limit), static_cast<rlim_t>(options.file_size_limit)};
      setrlimit(RLIMIT_FSIZE, &size);
    }
    connect(1, options.out, out_pipe, options);
    connect(2, options.err, err_pipe, options);
    for (int fd : {out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]})
      if (fd > 2) close(fd);
    execve(args[0], args.data(), environment.data());
    _exit(127);
  }
  for (int fd : {out_pipe[1], err_pipe[1]})
    if (fd >= 0) close(fd);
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
