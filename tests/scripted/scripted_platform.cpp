// SPDX-License-Identifier: MIT
#include "tests/scripted/scripted_platform.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>

namespace {

// Answers the Uni* calls from a script and records them. Apart from UniStrlen, each operation logs
// itself and looks for a scripted failure; without one it does a minimal version of its work on
// small heap blocks whose addresses identify them. All of them share one state, filled from the
// environment on first use and replaced by reset. UniCreateUconvObject opens a lookup by clearing
// the item and UniQueryLocaleItem sets it, so failures tied to an item match only from the query
// on. The set of live addresses exposes double and missed releases.
struct state {
  scripted::script plan;
  std::vector<std::string> calls;
  std::set<const void *> live;
  LocaleItem item = 0; // the item of the lookup under way, known from its query on
  int serial = 0;      // numbers the objects handed out, for the log
  std::map<const void *, std::string> names;
  bool loaded = false;
};

// The steps before the item query cannot tell which item their lookup is for.
void check(const scripted::script &s) {
  // Item 0 means every lookup and passes. A failure of a create step tied to an item would not
  // match while the item is still 0, so the process stops instead of running a script that has no
  // effect.
  for (const auto &f : s.failures) {
    if (f.item != 0 && (f.operation == "UniCreateUconvObject" || f.operation == "UniCreateLocaleObject")) {
      std::fprintf(stderr, "scripted platform: %s runs before the item is known: fail it for every item\n",
                   f.operation.c_str());
      std::abort();
    }
  }
}

// Splits the variable at ';' and reads each directive by its first word; an unset variable gives
// an empty script. For example, "fail UniFreeMem 5 7" makes UniFreeMem return 5 during the lookup
// of item 7. A directive of no known form is passed over.
scripted::script from_environment() {
  scripted::script s;
  const char *text = std::getenv("SCRIPTED_PLATFORM");
  std::stringstream directives(text != nullptr ? text : "");
  std::string d;
  while (std::getline(directives, d, ';')) {
    if (d.rfind("fail ", 0) == 0) {
      std::istringstream words(d.substr(5));
      scripted::failure f{};
      words >> f.operation >> f.code;
      // Without a third word the extraction fails, and 0 makes the failure apply to every item.
      if (!(words >> f.item)) f.item = 0;
      s.failures.push_back(f);
    } else if (d.rfind("text ", 0) == 0) {
      auto equals = d.find('=');
      // Only the first '=' divides the directive: "text 7=a=b" has it at offset 6, so the item is
      // 7 and the text is "a=b".
      s.texts[std::stoi(d.substr(5, equals - 5))] = d.substr(equals + 1);
    } else if (d == "leave_input") {
      s.leave_input = true;
    }
  }
  check(s);
  return s;
}

// The environment is read once, on the first call from anywhere, reset included. Since `loaded`
// then stays true, a script given to reset is not overwritten later.
state &current() {
  static state s;
  if (!s.loaded) {
    s.plan = from_environment();
    s.loaded = true;
  }
  return s;
}

// The first matching failure wins, and 0 means that none applies, which is how the callers tell
// that they should carry on.
unsigned scripted_code(const char *operation) {
  const state &s = current();
  for (const auto &f : s.plan.failures)
    if (f.operation == operation && (f.item == 0 || f.item == s.item)) return f.code;
  return 0;
}

// The single byte is there only to give the object an address of its own. The kinds share one
// serial, so a first lookup logs "uconv 1", "locale 2" and "text 3".
void *handed_out(const char *kind) {
  state &s = current();
  void *object = std::malloc(1);
  s.live.insert(object);
  s.names[object] = std::string(kind) + " " + std::to_string(++s.serial);
  return object;
}

// A name outlives the release of its object, so a second release is still logged under the right
// name until the address is handed out again.
std::string name_of(const void *p) {
  auto found = current().names.find(p);
  return found != current().names.end() ? found->second : "unknown";
}

// Releases what was handed out; says whether it was live.
bool take_back(const void *p) {
  // Only addresses found in the live set are freed, so a stale or foreign pointer is reported to
  // the caller and not passed to free.
  state &s = current();
  if (s.live.erase(p) == 0) return false;
  std::free(const_cast<void *>(p));
  return true;
}

std::string ascii(const UniChar *text) {
  std::string a;
  for (; *text != 0; ++text) a += static_cast<char>(*text);
  return a;
}

void log(const std::string &call) { current().calls.push_back(call); }

} // namespace

namespace scripted {

// Frees what the previous script left live, so no object from before may be used afterwards. The
// serial restarts too, which makes the names in the log the same for each script.
void reset(const script &s) {
  state &st = current();
  for (const void *p : st.live) std::free(const_cast<void *>(p));
  check(s);
  st.plan = s;
  st.calls.clear();
  st.live.clear();
  st.names.clear();
  st.item = 0;
  st.serial = 0;
}

const std::vector<std::string> &calls() { return current().calls; }

int live() { return static_cast<int>(current().live.size()); }

} // namespace scripted

extern "C" int UniCreateUconvObject(const UniChar *code_set, UconvObject *uconv_object) {
  current().item = 0; // a new lookup
  log("UniCreateUconvObject(\"" + ascii(code_set) + "\")");
  if (unsigned code = scripted_code("UniCreateUconvObject")) return static_cast<int>(code);
  *uconv_object = static_cast<UconvObject>(handed_out("uconv"));
  return 0;
}

extern "C" int UniCreateLocaleObject(int locale_spec_type, const void *locale_spec,
                                     LocaleObject *locale_object) {
  log("UniCreateLocaleObject(" + std::to_string(locale_spec_type) + ", \"" +
      ascii(static_cast<const UniChar *>(locale_spec)) + "\")");
  if (unsigned code = scripted_code("UniCreateLocaleObject")) return static_cast<int>(code);
  *locale_object = static_cast<LocaleObject>(handed_out("locale"));
  return 0;
}

extern "C" int UniQueryLocaleItem(LocaleObject locale_object, LocaleItem item, UniChar **item_text) {
  state &s = current();
  // Set before the script is consulted, so that a failure for this item already applies to the
  // query itself.
  s.item = item;
  log("UniQueryLocaleItem(" + name_of(locale_object) + ", " + std::to_string(item) + ")");
  if (unsigned code = scripted_code("UniQueryLocaleItem")) return static_cast<int>(code);
  auto found = s.plan.texts.find(item);
  std::string text = found != s.plan.texts.end() ? found->second : "item " + std::to_string(item);
  auto *units = static_cast<UniChar *>(std::malloc((text.size() + 1) * sizeof(UniChar)));
  // The bound takes in the terminating zero. The cast to unsigned char keeps high bytes from being
  // sign-extended: 0xE9 becomes 0x00E9, not 0xFFE9.
  for (size_t i = 0; i <= text.size(); ++i) units[i] = static_cast<unsigned char>(text.c_str()[i]);
  s.live.insert(units);
  s.names[units] = "text " + std::to_string(++s.serial);
  *item_text = units;
  return 0;
}

extern "C" size_t UniStrlen(const UniChar *text) {
  log("UniStrlen(" + name_of(text) + ")");
  size_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

// Each unit becomes its low byte, within the output bytes left.
extern "C" int UniUconvFromUcs(UconvObject uconv_object, UniChar **ucs_text, size_t *ucs_left, void **out,
                               size_t *out_left, size_t *substitutions) {
  log("UniUconvFromUcs(" + name_of(uconv_object) + ", " + name_of(*ucs_text) + ", " +
      std::to_string(*ucs_left) + ", " + std::to_string(*out_left) + ")");
  *substitutions = 0;
  if (unsigned code = scripted_code("UniUconvFromUcs")) return static_cast<int>(code);
  // With empty input there is no unit to leave behind, so the conversion then ends normally even
  // under leave_input.
  size_t keep = current().plan.leave_input && *ucs_left > 0 ? 1 : 0;
  auto *o = static_cast<unsigned char *>(*out);
  // Input is tested before space, so an exact fit succeeds: 3 units into 3 bytes return 0. With 2
  // bytes, two units are written and ULS_BUFFERFULL is returned with *ucs_left at 1, the caller's
  // pointers and counts showing how far it got.
  while (*ucs_left > keep) {
    if (*out_left == 0) return ULS_BUFFERFULL;
    *o++ = static_cast<unsigned char>(**ucs_text);
    *out = o;
    ++*ucs_text;
    --*ucs_left;
    --*out_left;
  }
  return 0;
}

extern "C" int UniFreeMem(void *memory) {
  log("UniFreeMem(" + name_of(memory) + ")");
  // Released even when the script says the release fails, so that a second release shows.
  bool was_live = current().live.erase(memory) == 1;
  if (was_live) std::free(memory);
  if (unsigned code = scripted_code("UniFreeMem")) return static_cast<int>(code);
  return was_live ? 0 : ULS_INVALID;
}

extern "C" int UniFreeUconvObject(UconvObject uconv_object) {
  log("UniFreeUconvObject(" + name_of(uconv_object) + ")");
  // Taken back before the script is consulted, so the object is gone even when a failure is
  // reported, and live() does not count it.
  bool was_live = take_back(uconv_object);
  if (unsigned code = scripted_code("UniFreeUconvObject")) return static_cast<int>(code);
  return was_live ? 0 : ULS_BADOBJECT;
}

extern "C" int UniFreeLocaleObject(LocaleObject locale_object) {
  log("UniFreeLocaleObject(" + name_of(locale_object) + ")");
  bool was_live = take_back(locale_object);
  if (unsigned code = scripted_code("UniFreeLocaleObject")) return static_cast<int>(code);
  return was_live ? 0 : ULS_BADOBJECT;
}
