#include "item_text.h"

#include <cstdlib>

namespace {

// One thread uses the layer, so the kept block needs no lock. It is never freed: still
// reachable at exit, it is no leak, and freeing it would only cost time.
UniChar *kept;
size_t kept_capacity;
bool kept_busy;

constexpr size_t least_block = 128;

} // namespace

int text_start(ucs_text &text, size_t units) {
  text.size = 0;
  if (!kept_busy) {
    if (kept_capacity < units + 1) {
      size_t capacity = units + 1 > least_block ? units + 1 : least_block;
      auto *bigger = static_cast<UniChar *>(std::realloc(kept, capacity * sizeof(UniChar)));
      if (bigger == nullptr) return ULS_NOMEMORY;
      kept = bigger;
      kept_capacity = capacity;
    }
    kept_busy = true;
    text.data = kept;
    text.capacity = kept_capacity - 1;
    return ULS_SUCCESS;
  }
  text.data = static_cast<UniChar *>(std::malloc((units + 1) * sizeof(UniChar)));
  text.capacity = units;
  return text.data != nullptr ? ULS_SUCCESS : ULS_NOMEMORY;
}

bool text_reserve(ucs_text &text, size_t more) {
  if (text.capacity - text.size >= more) return true;
  size_t capacity = 2 * text.capacity > text.size + more ? 2 * text.capacity : text.size + more;
  auto *bigger = static_cast<UniChar *>(std::realloc(text.data, (capacity + 1) * sizeof(UniChar)));
  if (bigger == nullptr) return false;
  if (text.data == kept) {
    kept = bigger;
    kept_capacity = capacity + 1;
  }
  text.data = bigger;
  text.capacity = capacity;
  return true;
}

void text_finish(ucs_text &text, UniChar **result) {
  text.data[text.size] = 0;
  *result = text.data;
}

void text_abandon(ucs_text &text) { UniFreeMem(text.data); }

extern "C" size_t UniStrlen(const UniChar *text) {
  size_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

extern "C" int UniFreeMem(void *memory) {
  if (memory == nullptr) return ULS_INVALID;
  if (memory == kept) {
    // Released twice: the second release is refused, as free() could not refuse it.
    if (!kept_busy) return ULS_INVALID;
    kept_busy = false;
    return ULS_SUCCESS;
  }
  std::free(memory);
  return ULS_SUCCESS;
}
