// SPDX-License-Identifier: MIT
// libFuzzer target for UniUconvFromUcs: the first byte picks the output capacity (0 to 64),
// the rest are UCS-2 units. Any broken promise aborts.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/uconv.h"
#include "tests/support/text_oracles.h"

namespace {

void require(bool promise) {
  if (!promise) std::abort();
}

UconvObject cp850() {
  static UconvObject u = [] {
    UconvObject created = nullptr;
    require(UniCreateUconvObject(ibm850_name, &created) == ULS_SUCCESS);
    return created;
  }();
  return u;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  size_t capacity = data[0] % 65;
  std::vector<UniChar> units((size - 1) / 2);
  if (!units.empty()) std::memcpy(units.data(), data + 1, units.size() * sizeof(UniChar));
  std::vector<unsigned char> out(capacity + 16, 0xA5);

  UniChar *in = units.data();
  size_t in_left = units.size();
  void *op = out.data();
  size_t out_left = capacity;
  size_t substitutions = 0;
  int rc = UniUconvFromUcs(cp850(), &in, &in_left, &op, &out_left, &substitutions);

  // A single-byte code page: one byte per unit, as many as fit.
  size_t fit = units.size() < capacity ? units.size() : capacity;
  require(rc == (fit < units.size() ? ULS_BUFFERFULL : ULS_SUCCESS));
  require(in == units.data() + fit && in_left == units.size() - fit);
  require(op == out.data() + fit && out_left == capacity - fit);
  require(substitutions <= fit);
  size_t marked = 0;
  for (size_t i = 0; i < fit; ++i) marked += out[i] == 0x7F && units[i] != 0x7F ? 1 : 0;
  require(substitutions == marked);
  for (size_t i = capacity; i < out.size(); ++i) require(out[i] == 0xA5);
  return 0;
}
