// SPDX-License-Identifier: MIT
// A scripted stand-in for the platform layer, linked in its place: every operation is logged
// and answers as the script says. A process built on it reads its script from the
// environment variable SCRIPTED_PLATFORM, directives separated by ';':
//   fail <operation> <code> [<item>]   the operation returns <code>; with <item>, only in the
//                                      lookup of that item, from the item query on (the
//                                      steps before it do not know the item: an item given
//                                      for them is refused, and the process aborts)
//   text <item>=<text>                 the item's text, one UCS-2 unit per byte
//   leave_input                        the conversion returns 0 but leaves one unit
// Items without a text read "item <n>".
#ifndef SCRIPTED_PLATFORM_H
#define SCRIPTED_PLATFORM_H

#include <map>
#include <string>
#include <vector>

#include "platform/uconv.h"

namespace scripted {

struct failure {
  std::string operation;
  unsigned code;
  LocaleItem item = 0; // 0: every call
};

struct script {
  std::vector<failure> failures = {};
  std::map<LocaleItem, std::string> texts = {};
  bool leave_input = false;
};

// Starts afresh with `s`; the log and the objects' bookkeeping are emptied.
void reset(const script &s = {});

// The calls made since the last reset, e.g. "UniQueryLocaleItem(locale 1, 7)".
const std::vector<std::string> &calls();

// Objects and texts handed out and not yet released.
int live();

} // namespace scripted

#endif
