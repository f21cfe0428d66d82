// SPDX-License-Identifier: MIT
#include "host_error.h"

#include <cerrno>

#include "ulserrno.h"

// ENAMETOOLONG blames the name here, while absent_unless counts it as absence; ENFILE, the
// system-wide limit, joins the process's own EMFILE.
int host_error(int error) {
  switch (error) {
  case ENOMEM:
    return ULS_NOMEMORY;
  case EMFILE:
  case ENFILE:
    return ULS_NORESOURCE;
  case ENOENT:
  case ENOTDIR:
    return ULS_NOTINSTALLED;
  case EINVAL:
  case ENAMETOOLONG:
    return ULS_BADLOCALENAME;
  default:
    return ULS_HOSTERROR;
  }
}
