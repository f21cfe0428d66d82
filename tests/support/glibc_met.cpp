// SPDX-License-Identifier: MIT
// What glibc itself does with the locale that the environment selects, for the cause oracle
// (cause_oracle.h), which runs it under strace in the set-up under test.
//
// glibc_met [--headroom BYTES] [--descriptors FREE] (scarcity.h): loads each category alone with newlocale,
// in the order in which newlocale loads them, holding those loaded, and stops at the first that is refused.
// Before each it writes a mark to no file (descriptor -1), which the trace shows, so that the trace tells
// which opens were made for which category. It prints "loaded", or "refused CATEGORY ERRNO", then whether
// setlocale(LC_ALL, "") is refused too, and the limit on the address space it ran under.
//
// glibc_met --decide TRACE RESULTS: the cause, from strace's trace of the run above (with -xx)
// and what it printed, as "CODE setlocale-refused|setlocale-loaded WHY". It runs in the same set-up as the
// trace, after it, so that it can look at what glibc met: a name that it opened in vain is there (a dangling
// link, say); a folder of a locale that lacks a category's file is not nothing; the archive's records are
// what localedef lists. The rule, the first that holds, at the category that was refused:
// - 5: newlocale said EINVAL, and glibc opened nothing for that category;
// - 10: an open for it, or of the archive, met EMFILE or ENFILE;
// - 3: newlocale said ENOMEM, or a mapping for it, or of an archive that lists the name,
//   met ENOMEM while no larger than the process's finite limit on its address space;
// - 11: the archive, read while LOCPATH is unset or empty, could not be opened for a reason
//   other than absence, cannot be listed (its magic number put right, which glibc's loader
//   does not look at), or lists the name or the alias tried (spelt with
//   the codeset normalized); or a category's file that glibc tried was opened, failed for a
//   reason other than absence, is there all the same, or lies in a folder (not one that glibc
//   searches) that lacks it;
// - 4: else, nothing of it anywhere.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <locale.h>
#include <map>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "tests/support/scarcity.h"

namespace {

struct category {
  int mask;
  const char *name;
};
// newlocale's order of loading.
const category categories[] = {
    {LC_CTYPE_MASK, "LC_CTYPE"},
    {LC_NUMERIC_MASK, "LC_NUMERIC"},
    {LC_TIME_MASK, "LC_TIME"},
    {LC_COLLATE_MASK, "LC_COLLATE"},
    {LC_MONETARY_MASK, "LC_MONETARY"},
    {LC_MESSAGES_MASK, "LC_MESSAGES"},
    {LC_PAPER_MASK, "LC_PAPER"},
    {LC_NAME_MASK, "LC_NAME"},
    {LC_ADDRESS_MASK, "LC_ADDRESS"},
    {LC_TELEPHONE_MASK, "LC_TELEPHONE"},
    {LC_MEASUREMENT_MASK, "LC_MEASUREMENT"},
    {LC_IDENTIFICATION_MASK, "LC_IDENTIFICATION"},
};

void mark(const char *text) {
  // The trace shows the write, which fails.
  ssize_t written = write(-1, text, std::strlen(text));
  static_cast<void>(written);
}

// One system call of the trace, as far as the rule needs it.
struct call {
  std::string name;     // openat, open, mmap, write, ...
  std::string text;     // the path opened, or the bytes written
  uint64_t length = 0;  // mmap's length
  long fd = -1;         // the descriptor an open returned, or that mmap maps
  std::string file;     // the file that mmap maps, the last opened under its descriptor
  std::string error;    // the errno's name, empty when the call succeeded
  std::string category; // the category being loaded, from the last mark
};

bool is_open(const call &c) { return c.name == "open" || c.name == "openat"; }
bool is_map(const call &c) { return c.name.rfind("mmap", 0) == 0; }

// strace -xx writes every string as \xHH.
std::string decoded(const std::string &line, size_t &at) {
  std::string text;
  at = line.find('"', at);
  if (at == std::string::npos) return text;
  for (++at; at + 3 < line.size() && line[at] == '\\' && line[at + 1] == 'x'; at += 4)
    text += static_cast<char>(std::stoi(line.substr(at + 2, 2), nullptr, 16));
  return text;
}

std::vector<call> traced(const char *path) {
  std::vector<call> calls;
  std::ifstream trace(path);
  std::string line;
  std::string category;
  std::map<long, std::string> files;
  while (std::getline(trace, line)) {
    size_t paren = line.find('(');
    // strace pads the result to a column, so blanks may stand before " = ".
    size_t equals = line.rfind(" = ");
    if (paren == std::string::npos || equals == std::string::npos) continue;
    call c;
    c.name = line.substr(0, paren);
    std::string result = line.substr(equals + 3);
    if (result.rfind("-1 ", 0) == 0) {
      c.error = result.substr(3, result.find(' ', 3) - 3);
    } else if (c.name == "open" || c.name == "openat") {
      c.fd = std::strtol(result.c_str(), nullptr, 10);
    }
    size_t at = paren;
    if (c.name == "open" || c.name == "openat" || c.name == "write") c.text = decoded(line, at);
    if (is_map(c)) {
      std::string args = line.substr(paren + 1, line.rfind(')', equals) - paren - 1);
      std::vector<std::string> words;
      for (size_t start = 0;;) {
        size_t comma = args.find(", ", start);
        words.push_back(args.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 2;
      }
      if (words.size() >= 5) {
        c.length = std::strtoull(words[1].c_str(), nullptr, 10);
        c.fd = std::strtol(words[4].c_str(), nullptr, 10);
        c.file = files[c.fd];
      }
    }
    if (c.name == "write" && line.find("write(-1,") == 0) {
      if (c.text == "done") break;
      category = c.text;
      continue;
    }
    if (is_open(c) && c.error.empty()) files[c.fd] = c.text;
    // What a program that ran it did before (prlimit, say) is not ours.
    if (category.empty()) continue;
    c.category = category;
    calls.push_back(c);
  }
  return calls;
}

const char *const system_folder = "/usr/lib/locale";
const char *const system_archive = "/usr/lib/locale/locale-archive";

bool ends_with(const std::string &text, const std::string &end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The path of a category's file, and the folder of the locale that holds it.
bool category_file(const std::string &path, const std::string &category) {
  return ends_with(path, "/" + category) ||
         (category == "LC_MESSAGES" && ends_with(path, "/LC_MESSAGES/SYS_LC_MESSAGES"));
}
std::string locale_folder(const std::string &path) {
  std::string folder = path.substr(0, path.rfind('/'));
  if (ends_with(path, "/SYS_LC_MESSAGES")) folder = folder.substr(0, folder.rfind('/'));
  return folder.empty() ? "/" : folder;
}

std::vector<std::string> searched_folders() {
  std::vector<std::string> searched = {system_folder};
  if (const char *locpath = std::getenv("LOCPATH"); locpath != nullptr) {
    std::string all = locpath;
    for (size_t start = 0;;) {
      size_t colon = all.find(':', start);
      std::string folder = all.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
      searched.push_back(folder.empty() ? "/" : folder);
      if (colon == std::string::npos) break;
      start = colon + 1;
    }
  }
  return searched;
}

// Whether `path` is a folder that glibc does not search itself: a folder of a locale.
bool locale_folder_there(const std::string &path) {
  struct stat st = {};
  if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  for (const auto &s : searched_folders()) {
    struct stat other = {};
    if (stat(s.c_str(), &other) == 0 && other.st_dev == st.st_dev && other.st_ino == st.st_ino) return false;
  }
  return true;
}

std::string selected_name(const std::string &category) {
  for (const char *variable : {"LC_ALL", category.c_str(), "LANG"}) {
    const char *value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

// How the archive spells a name: its codeset's letters in lower case and its digits, with
// "iso" before a codeset of digits alone.
std::string archive_spelling(const std::string &name) {
  size_t dot = name.find('.');
  if (dot == std::string::npos) return name;
  size_t end = std::min(name.find('@', dot), name.size());
  std::string codeset;
  bool letters = false;
  for (size_t i = dot + 1; i < end; ++i) {
    char c = name[i];
    if (std::isalpha(static_cast<unsigned char>(c)) != 0) letters = true;
    if (std::isalnum(static_cast<unsigned char>(c)) != 0)
      codeset += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (end == dot + 1) return name;
  return name.substr(0, dot + 1) + (letters ? "" : "iso") + codeset + name.substr(end);
}

// The names that the archive lists; false when it cannot be read. glibc's loader does not look
// at the archive's magic number, while some releases' localedef refuses to list an archive
// without it: localedef lists a copy in `work` with the magic number put right.
bool archive_names(const std::string &work, std::vector<std::string> &names) {
  std::ifstream archive(system_archive, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(archive)), std::istreambuf_iterator<char>());
  if (!archive.eof() && archive.fail()) return false;
  const uint32_t magic = 0xde020109;
  if (bytes.size() >= sizeof magic) std::memcpy(bytes.data(), &magic, sizeof magic);
  std::string copy = work + "locale-archive";
  std::ofstream(copy, std::ios::binary) << bytes;
  FILE *list = popen(("/usr/bin/localedef --list-archive " + copy + " 2>/dev/null").c_str(), "r");
  if (list == nullptr) return false;
  char line[4096];
  while (std::fgets(line, sizeof line, list) != nullptr) {
    std::string name = line;
    if (!name.empty() && name.back() == '\n') name.pop_back();
    names.push_back(name);
  }
  return pclose(list) == 0;
}

struct verdict {
  int code;
  std::string why;
};

bool lack_of_descriptors(const std::string &error) { return error == "EMFILE" || error == "ENFILE"; }
// What tells that nothing is there: a path that leads nowhere, or is too long to lead anywhere.
bool tells_absence(const std::string &error) {
  return error == "ENOENT" || error == "ENOTDIR" || error == "ENAMETOOLONG" || error == "ELOOP";
}

// The rule: what glibc did at the category that it refused, read from the trace.
verdict decided(const std::vector<call> &calls, const std::string &category, int error, uint64_t limit,
                const std::string &work) {
  std::vector<const call *> at;
  for (const auto &c : calls)
    if (c.category == category) at.push_back(&c);
  bool opened = std::any_of(at.begin(), at.end(), [](const call *c) { return is_open(*c); });
  if (error == EINVAL && !opened) return {5, "rejected the name before it opened anything"};
  // The archive, opened once for the process, at whichever category came first.
  const char *locpath = std::getenv("LOCPATH");
  bool archive_read = locpath == nullptr || *locpath == '\0';
  const call *archive_open = nullptr;
  const call *archive_map = nullptr;
  for (const auto &c : calls) {
    if (is_open(c) && c.text == system_archive) archive_open = &c;
    if (is_map(c) && c.file == system_archive && archive_map == nullptr) archive_map = &c;
  }
  for (const call *c : at)
    if (is_open(*c) && lack_of_descriptors(c->error)) return {10, c->text + ": " + c->error};
  if (archive_open != nullptr && lack_of_descriptors(archive_open->error))
    return {10, std::string(system_archive) + ": " + archive_open->error};
  auto liftable = [limit](const call &c) { return c.error == "ENOMEM" && limit != 0 && c.length <= limit; };
  if (error == ENOMEM) return {3, "newlocale said ENOMEM"};
  for (const call *c : at)
    if (is_map(*c) && c->file != system_archive && liftable(*c))
      return {3, "a mapping of " + std::to_string(c->length) + " bytes: ENOMEM"};
  // Whether the archive lists the name, or the alias that glibc tried in the folders.
  std::string name = selected_name(category);
  std::string tried = name;
  std::string prefix = std::string(system_folder) + "/";
  for (const call *c : at)
    if (is_open(*c) && c->text.rfind(prefix, 0) == 0 && category_file(c->text, category)) {
      tried = locale_folder(c->text).substr(prefix.size());
      break;
    }
  if (archive_read && archive_open != nullptr) {
    if (!archive_open->error.empty() && !tells_absence(archive_open->error))
      return {11, std::string(system_archive) + ": " + archive_open->error};
    if (archive_open->error.empty()) {
      std::vector<std::string> names;
      if (!archive_names(work, names)) return {11, "the archive cannot be listed"};
      for (const auto &n : {archive_spelling(name), archive_spelling(tried)})
        if (std::find(names.begin(), names.end(), n) != names.end()) {
          if (archive_map != nullptr && liftable(*archive_map))
            return {3, "the archive, listing " + n + ", could not be mapped"};
          return {11, "the archive lists " + n};
        }
    }
  }
  for (const call *c : at) {
    if (!is_open(*c) || !category_file(c->text, category)) continue;
    if (c->error.empty()) return {11, c->text + " opened"};
    if (!tells_absence(c->error)) return {11, c->text + ": " + c->error};
    struct stat st = {};
    if (lstat(c->text.c_str(), &st) == 0) return {11, c->text + " is there"};
    if (locale_folder_there(locale_folder(c->text))) return {11, locale_folder(c->text) + " lacks it"};
  }
  return {4, "nothing of it anywhere"};
}

int decide(const char *trace, const char *met) {
  std::ifstream results(met);
  std::string line;
  std::string category;
  int error = 0;
  uint64_t limit = 0;
  bool refused = false;
  std::string setlocale_said = "setlocale-loaded";
  while (std::getline(results, line)) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "refused") {
      refused = true;
      words >> category >> error;
    } else if (word == "address-space") {
      words >> limit;
    } else if (line == "setlocale refused") {
      setlocale_said = "setlocale-refused";
    }
  }
  std::string work = trace;
  work = work.substr(0, work.rfind('/') + 1);
  verdict v = refused ? decided(traced(trace), category, error, limit, work) : verdict{0, "loaded"};
  std::printf("%d %s %s\n", v.code, setlocale_said.c_str(), v.why.c_str());
  return 0;
}

} // namespace

int main(int argc, char **argv) {
  argc = take_scarcity(argc, argv);
  if (argc == 4 && std::strcmp(argv[1], "--decide") == 0) return decide(argv[2], argv[3]);
  std::vector<locale_t> loaded;
  const char *refused = nullptr;
  int error = 0;
  for (const auto &c : categories) {
    mark(c.name);
    errno = 0;
    locale_t l = newlocale(c.mask, "", static_cast<locale_t>(nullptr));
    if (l == static_cast<locale_t>(nullptr)) {
      refused = c.name;
      error = errno;
      break;
    }
    loaded.push_back(l);
  }
  mark("done");
  if (refused != nullptr) {
    std::printf("refused %s %d\n", refused, error);
  } else {
    std::printf("loaded\n");
  }
  for (locale_t l : loaded) freelocale(l);
  std::printf("setlocale %s\n", setlocale(LC_ALL, "") == nullptr ? "refused" : "loaded");
  rlimit as{};
  getrlimit(RLIMIT_AS, &as);
  std::printf("address-space %llu\n",
              as.rlim_cur == RLIM_INFINITY ? 0ULL : static_cast<unsigned long long>(as.rlim_cur));
  return 0;
}
