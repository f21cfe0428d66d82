// SPDX-License-Identifier: MIT
// What the host C library's errno values mean as return codes.
#ifndef HOST_ERROR_H
#define HOST_ERROR_H

// The ULS_* code for errno `error` after a failed call of the host C library; ULS_HOSTERROR
// also when the host failed without saying why (errno 0).
int host_error(int error);

#endif
