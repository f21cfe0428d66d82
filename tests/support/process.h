// SPDX-License-Identifier: MIT
// Runs a program as a child process with an exact environment and collects what it wrote.
#ifndef PROCESS_H
#define PROCESS_H

#include <string>
#include <vector>

// Where a stream goes: a pipe the test reads, /dev/full, nowhere (closed), a pipe with no
// reader; a pseudo-terminal the test reads (each stream a terminal of its own); a file
// (standard output only, `out_file`); wherever standard output goes (standard error only).
enum class output_to { pipe, dev_full, closed, reader_gone, terminal, file, with_out };

struct run_options {
  output_to out = output_to::pipe; // standard output
  output_to err = output_to::pipe; // standard error
  std::string out_file;            // with output_to::file
  long file_size_limit = 0;        // bytes, 0 for none; SIGXFSZ is ignored then
  bool ignore_sigpipe = false;
  long stack_kib = 0; // a limit on the child's stack, 0 for none
  int timeout_seconds = 20;
};

struct run_result {
  std::string out;
  std::string err;
  int status = -1; // exit status, or -1 when it did not exit
  int signal = 0;  // the signal that ended it, if any
  bool timed_out = false;
};

// `env` is the whole environment of the child, entries "NAME=value", but for the sanitizers'
// settings (ASAN_OPTIONS, LSAN_OPTIONS, UBSAN_OPTIONS), which pass on from this process.
run_result run(const std::vector<std::string> &argv, const std::vector<std::string> &env,
               const run_options &options = {});

#endif
