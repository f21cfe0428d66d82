// SPDX-License-Identifier: MIT
#include "tests/support/broken_setups.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <mutex>
#include <unistd.h>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/process.h"

namespace {

namespace fs = std::filesystem;

// Makes damaged copies of locale data and wraps commands so that they run against them. Folder
// functions copy a compiled locale and then cut or patch one file; archive functions read an
// archive, change one word and write the result to a new file, leaving their input as it was.
// Commands that need the system's fixed path go through in_system_folder, which covers that folder
// inside a mount namespace. What is made on disk lies in fresh folders listed in `made`, whose
// destructor removes them.
const char *const system_folder = "/usr/lib/locale";

// The folders made for broken set-ups, removed when the test program ends.
struct made_folders {
  // Guards `paths` while folders are being made, should tests ask for them from several threads.
  std::mutex lock;
  std::vector<std::string> paths;
  ~made_folders() {
    for (const auto &p : paths) fs::remove_all(p);
  }
};
made_folders made;

// A new, empty folder under the test's temporary folder, apart from every other test's, in
// this process or any other.
std::string fresh_folder(const std::string &what) {
  std::string pattern = testing::TempDir() + what + ".XXXXXX";
  // mkdtemp replaces the six X's in place, so `pattern` holds the real path afterwards. The folder
  // has mode 0700, which shuts out other unprivileged users until it is changed.
  if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no folder " << pattern;
  std::lock_guard<std::mutex> hold(made.lock);
  made.paths.push_back(pattern);
  return pattern;
}

// A new file's path in a folder of its own.
std::string fresh_file(const std::string &what) { return fresh_folder(what) + "/" + what; }

// Copies in the host's byte order, since `at` need not be aligned. A word that would run past the
// end reads as 0, so an archive too short for its header appears to have no entries.
uint32_t word(const std::string &bytes, size_t at) {
  uint32_t w = 0;
  if (at + sizeof w <= bytes.size()) std::memcpy(&w, bytes.data() + at, sizeof w);
  return w;
}

void set_word(std::string &bytes, size_t at, uint32_t w) {
  // The assertion leaves only this function; the caller carries on with `bytes` unchanged.
  ASSERT_LE(at + sizeof w, bytes.size());
  std::memcpy(bytes.data() + at, &w, sizeof w);
}

// Where the name table entry for `name` starts in the archive `bytes`, 0 when none names it.
// The header's words 2 and 4: where the name table starts and how many entries it has, each of
// three words: a hash, the offset of the name, the offset of its record.
size_t name_entry(const std::string &bytes, const std::string &name) {
  uint32_t table = word(bytes, 8);
  uint32_t entries = word(bytes, 16);
  for (uint32_t i = 0; i < entries; ++i) {
    // An entry takes 12 bytes: with the table at 100, entry 3 starts at 136, its name offset is at
    // 140 and its record offset at 144.
    size_t entry = table + size_t{i} * 12;
    uint32_t name_offset = word(bytes, entry + 4);
    // Offset 0 marks an entry without a name. Comparing one byte more than the name takes in the
    // terminator, so "xx_GR" does not match "xx_GR.utf8".
    if (name_offset != 0 && bytes.compare(name_offset, name.size() + 1, name.c_str(), name.size() + 1) == 0)
      return entry;
  }
  return 0;
}

// `bytes` as an archive in a file of its own.
std::string archive_file(const std::string &bytes) {
  std::string path = fresh_file("locale-archive");
  write_file(path, bytes);
  return path;
}

} // namespace

std::string scratch_folder() { return fresh_folder("scratch"); }

std::vector<std::string> in_system_folder(const std::string &setup, const std::vector<std::string> &argv) {
  // The "sh" after the script becomes $0, so argv arrives as "$@" with its words intact, while
  // `setup` is itself shell text. The && chain keeps the program from running when the mount or
  // the set-up fails, and exec makes the program's status that of the whole command.
  std::vector<std::string> wrapped = {"/usr/bin/unshare",
                                      "--mount",
                                      "/bin/sh",
                                      "-c",
                                      std::string("/bin/mount -t tmpfs tmpfs ") + system_folder + " && " +
                                          setup + " && exec \"$@\"",
                                      "sh"};
  wrapped.insert(wrapped.end(), argv.begin(), argv.end());
  return wrapped;
}

std::string copied_locale(const std::string &locale) {
  std::string folder = fresh_folder("damaged-locales");
  fs::copy(fs::path(TEST_LOCALES) / locale, fs::path(folder) / locale, fs::copy_options::recursive);
  return folder;
}

std::string damaged_locale(const std::string &locale, const std::string &file, long keep) {
  std::string folder = copied_locale(locale);
  // A `keep` of 0 leaves an empty file, which is still there to be opened, unlike a missing one.
  fs::resize_file(fs::path(folder) / locale / file, static_cast<uintmax_t>(keep));
  return folder;
}

std::string patched_locale(const std::string &locale, const std::string &file, const std::string &from,
                           const std::string &to) {
  std::string folder = copied_locale(locale);
  std::string path = (fs::path(folder) / locale / file).string();
  std::string bytes = read_file(path);
  auto at = bytes.find(from);
  EXPECT_NE(at, std::string::npos) << from << " is not in " << path;
  // A replacement of equal length leaves the other bytes of the file where they were, so the
  // damage stays confined to the patched text.
  EXPECT_EQ(from.size(), to.size());
  if (at != std::string::npos) bytes.replace(at, from.size(), to);
  write_file(path, bytes);
  return folder;
}

std::string private_archive_unavailable() {
  // Found out by really mounting once; the answer is kept for the rest of the process, so tests
  // may ask as often as they like.
  static const std::string why = [] {
    auto r = run(in_system_folder("/bin/true", {"/bin/true"}), {});
    return r.status == 0 ? std::string() : "no mount namespace of its own can be had here: " + r.err;
  }();
  return why;
}

std::string unprivileged_unavailable(const std::string &program) {
  if (geteuid() != 0) return "only root can run a program as another user";
  // Running the check as the other user also covers the folders on the way, each of which that
  // user must be able to search.
  auto r = run(unprivileged({"/usr/bin/test", "-x", program}), {});
  return r.status == 0 ? std::string() : "the unprivileged user cannot reach " + program;
}

// localedef adds to the archive in the system's folder, here a private one that vanishes with its
// namespace. The copy to `path`, which lies outside the covered folder, must therefore be made by
// the same shell, after localedef succeeds.
std::string archive_of(const std::vector<std::string> &locales) {
  std::string path = fresh_file("locale-archive");
  std::vector<std::string> argv = {"/bin/sh",
                                   "-c",
                                   "\"$@\" >/dev/null && /bin/cp " + std::string(system_folder) +
                                       "/locale-archive " + path,
                                   "sh",
                                   "/usr/bin/localedef",
                                   "--add-to-archive"};
  for (const auto &l : locales) argv.push_back(std::string(TEST_LOCALES) + "/" + l);
  auto r = run(in_system_folder("/bin/true", argv), {});
  EXPECT_EQ(r.status, 0) << r.err;
  return path;
}

std::string archive_with_header_word(const std::string &path, unsigned index, uint32_t value) {
  std::string bytes = read_file(path);
  // Header words are 4 bytes each, so index 2 is written at byte 8.
  set_word(bytes, size_t{index} * 4, value);
  return archive_file(bytes);
}

// Follows the entry's third word to the record and overwrites one length there. For category 2
// that is 4 + 2 * 8 + 4 = 24 bytes into the record. The category's data and offset stay as they
// were, so only the stated length shrinks.
std::string archive_with_record_cut(const std::string &path, const std::string &name, unsigned category,
                                    uint32_t length) {
  std::string bytes = read_file(path);
  size_t entry = name_entry(bytes, name);
  EXPECT_NE(entry, 0U) << name << " is not in " << path;
  // The record: a reference count, then an offset and a length for each category.
  if (entry != 0) set_word(bytes, word(bytes, entry + 8) + 4 + size_t{category} * 8 + 4, length);
  return archive_file(bytes);
}

std::string archive_with_name_offset(const std::string &path, const std::string &name, uint32_t offset) {
  std::string bytes = read_file(path);
  size_t entry = name_entry(bytes, name);
  EXPECT_NE(entry, 0U) << name << " is not in " << path;
  // Entry 0 means that the name was not found; writing then would change the archive's header
  // instead.
  if (entry != 0) set_word(bytes, entry + 4, offset);
  return archive_file(bytes);
}

// The mode is set after the copy, so it does not depend on the umask. To test an unreadable
// archive, pass a command already wrapped by unprivileged: the mount and the copy still need root,
// and only the program gives it up.
std::vector<std::string> with_system_archive(const std::string &archive, const std::string &mode,
                                             const std::vector<std::string> &argv) {
  std::string target = std::string(system_folder) + "/locale-archive";
  return in_system_folder("/bin/cp " + archive + " " + target + " && /bin/chmod " + mode + " " + target,
                          argv);
}

std::vector<std::string> unprivileged(const std::vector<std::string> &argv) {
  // Clearing the supplementary groups matters as much as the ids, since a group kept from root
  // could still open files.
  std::vector<std::string> wrapped = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  wrapped.insert(wrapped.end(), argv.begin(), argv.end());
  return wrapped;
}
