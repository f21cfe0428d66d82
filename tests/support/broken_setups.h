// SPDX-License-Identifier: MIT
// Locale set-ups broken the ways real ones break: a compiled locale with a damaged file, the
// system's locale archive damaged or unreadable, a folder that cannot be searched. The
// system's archive has a fixed path, so a program sees a test's archive only when it runs in
// a mount namespace of its own, with a private folder over the system's.
#ifndef BROKEN_SETUPS_H
#define BROKEN_SETUPS_H

#include <cstdint>
#include <string>
#include <vector>

// A folder of its own holding a copy of the compiled test locale `locale`.
std::string copied_locale(const std::string &locale);

// A folder of its own holding a copy of the compiled test locale `locale` in which `file`
// (e.g. "LC_TIME") is cut to `keep` bytes.
std::string damaged_locale(const std::string &locale, const std::string &file, long keep = 0);

// The same, with the first `from` in `file` replaced by `to`, a string of the same length.
std::string patched_locale(const std::string &locale, const std::string &file, const std::string &from,
                           const std::string &to);

// Why a program cannot be given an archive of its own here (no mount namespaces for this
// user), empty when it can.
std::string private_archive_unavailable();

// Why `program` cannot be run as an unprivileged user here (only root can switch, and that
// user must reach the program), empty when it can.
std::string unprivileged_unavailable(const std::string &program);

// A locale archive holding the compiled test locales `locales`, written to a file of its own.
std::string archive_of(const std::vector<std::string> &locales);

// The archive at `path` with word `index` of its header set to `value` (0 is the magic number,
// 2 where the name table starts), written to a file of its own.
std::string archive_with_header_word(const std::string &path, unsigned index, uint32_t value);

// The archive at `path` with the record of category `category` (glibc's own number: LC_TIME
// is 2) of `name` (as the archive spells it, e.g. "xx_GR.utf8") cut to `length` bytes,
// written to a file of its own.
std::string archive_with_record_cut(const std::string &path, const std::string &name, unsigned category,
                                    uint32_t length);

// The archive at `path` with the name offset of the entry for `name` (as the archive spells it)
// set to `offset`, written to a file of its own.
std::string archive_with_name_offset(const std::string &path, const std::string &name, uint32_t offset);

// A new, empty folder of its own, removed when the test program ends.
std::string scratch_folder();

// `argv` run in a mount namespace of its own, with a private, empty folder over the system's
// folder of compiled locales, after `setup` (a shell command) has run there as root.
std::vector<std::string> in_system_folder(const std::string &setup, const std::vector<std::string> &argv);

// `argv` run with `archive` as the system's archive, of mode `mode` (e.g. "600").
std::vector<std::string> with_system_archive(const std::string &archive, const std::string &mode,
                                             const std::vector<std::string> &argv);

// `argv` run as the unprivileged user nobody.
std::vector<std::string> unprivileged(const std::vector<std::string> &argv);

#endif
