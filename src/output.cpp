// SPDX-License-Identifier: MIT
#include "src/output.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

struct stream {
  int fd;
  int error; // errno of the first write that failed
};
stream out{1, 0};
stream err{2, 0};

// A whole listing fits: the header and 136 lines of at most 56 bytes are under 7.7 KiB, so it
// leaves in one write.
char listing[8192];
size_t buffered;
int line_by_line = -1; // unknown until the first line: 1 on a terminal

// A write that makes no progress fails as a full device would, as gnulib's full_write has it;
// trying it again would spin for ever.
void write_all(stream &s, const char *bytes, size_t size) {
  while (size > 0 && s.error == 0) {
    ssize_t n = write(s.fd, bytes, size);
    if (n < 0) {
      if (errno != EINTR) s.error = errno != 0 ? errno : EIO;
      continue;
    }
    if (n == 0) {
      s.error = ENOSPC;
      continue;
    }
    bytes += n;
    size -= static_cast<size_t>(n);
  }
}

} // namespace

void out_write(const char *bytes, size_t size) {
  if (line_by_line < 0) line_by_line = isatty(out.fd);
  if (buffered + size > sizeof listing) out_flush();
  if (size > sizeof listing) {
    write_all(out, bytes, size);
    return;
  }
  std::memcpy(listing + buffered, bytes, size);
  buffered += size;
  if (line_by_line == 1) out_flush();
}

int out_flush() {
  write_all(out, listing, buffered);
  buffered = 0;
  return out.error;
}

void err_write(const char *line, size_t size) { write_all(err, line, size); }

bool err_lost() { return err.error != 0; }
