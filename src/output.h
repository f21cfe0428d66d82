// SPDX-License-Identifier: MIT
// The program's two streams, written with write(2): the listing on standard output,
// buffered unless it goes to a terminal, and each message on standard error as one whole
// line in one write. No stdio: its buffers and formatting cost more than the listing itself.
#ifndef OUTPUT_H
#define OUTPUT_H

#include <cstddef>

// Adds bytes to the listing.
void out_write(const char *bytes, size_t size);

// Writes out what the listing holds. Returns the errno of the first write to standard output
// that failed, 0 when none did.
int out_flush();

// Writes one message, whole, to standard error in one write.
void err_write(const char *line, size_t size);

// Tells whether a message could not be written.
bool err_lost();

#endif
