// SPDX-License-Identifier: MIT
// What differs between the glibc releases that the platform runs on (Debian 11 to testing:
// glibc 2.31 to 2.43), each fact once, where the code that depends on it takes it from.
#ifndef GLIBC_RELEASES_H
#define GLIBC_RELEASES_H

#include <cerrno>
#include <cstddef>

// glibc keeps a category file that it failed to load as failed for the whole process, and a
// later newlocale of it fails at once without trying. That refusal says errno 0 up to 2.40,
// and ENOENT from 2.41 on (and for a single category before).
inline bool refused_as_kept(int error) { return error == 0 || error == ENOENT; }

// A locale file that glibc could not open for a lack of descriptors: EMFILE up to 2.40, but
// ENOENT, "not installed", from 2.41 on, so only a probe of the descriptors tells.

// The alias file: Debian's glibc 2.42 and later install none; glibc reads it where it is.
inline constexpr const char *alias_file = "/usr/share/locale/locale.alias";

// Room enough for the largest converter module with the library it loads: libCNS.so, with
// 473 KB the largest from 2.31 to 2.43 on amd64.
inline constexpr size_t largest_converter_mapping = size_t{1} << 20;

#endif
