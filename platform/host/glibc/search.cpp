// SPDX-License-Identifier: MIT
#include "platform/host/glibc/search.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/host/glibc/alias_file.h"
#include "platform/host/glibc/archive.h"
#include "platform/host/glibc/folders.h"
#include "platform/host/glibc/names.h"
#include "platform/host/glibc/releases.h"
#include "platform/host/owned_text.h"

// Judges the text alone and touches no file: "a..b" and "/x/de" pass, "de/x" and "/x/.." fail. The
// empty name passes too, since front() is reached only once a '/' was found.
bool locale_name_valid(const char *name) {
  std::string_view n = name;
  if (n.size() > 255 || n == ".." || n.find("/../") != std::string_view::npos) return false;
  if (n.starts_with("../") || n.ends_with("/..")) return false;
  return n.find('/') == std::string_view::npos || n.front() == '/';
}

glibc_finding glibc_search(const char *name, const char *category) {
  constexpr glibc_finding no_memory{found::no_memory, 0};
  if (std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0) return {found::yes, 0};
  owned_text alias;
  // Only a lack of memory ends the search here; without an alias it goes on under the name alone.
  if (locale_alias(alias_file, name, alias) == found::no_memory) return no_memory;

  tried_names tried{};
  if (!names_tried(name, alias.get(), tried)) return no_memory;

  const char *locpath = std::getenv("LOCPATH");
  found in_archive = found::no;
  uint64_t archive_size = 0;
  if (locpath == nullptr || *locpath == '\0') {
    in_archive = archive_lists_locale(tried.archive, archive_size);
    if (in_archive == found::no_memory) return no_memory;
  }
  // glibc maps the whole archive, and goes on to the folders when that fails; there a mapping
  // may fail for a lack of room too.
  glibc_finding finding{found::no, 0};
  // Runs even after the archive listed the locale, because `mapped` must cover the largest file of
  // either place.
  finding.met = folders_hold(tried.candidates, tried.count, locpath, category, finding.mapped);
  if (in_archive == found::yes) {
    finding.mapped = std::max(finding.mapped, archive_size);
    // A folder search that ran out of memory stays no_memory although the archive said yes:
    // `mapped` may then be too small.
    if (finding.met != found::no_memory) finding.met = found::yes;
  }
  return finding;
}
