// SPDX-License-Identifier: MIT
#include "platform/host/item_text.h"

#include <cassert>
#include <cstdint>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define ITEM_TEXT_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ITEM_TEXT_POISON 1
#endif
#endif
#ifdef ITEM_TEXT_POISON
#include <sanitizer/asan_interface.h>
#endif

namespace {

// A caller holds one text at a time, as the listing does, or a few: a search through the kept
// blocks is short.
struct block {
  UniChar *data;
  size_t capacity; // in units, the terminating zero included
  bool busy;
};
block *blocks;
size_t block_count;
size_t block_room;

// The least block, in units: most item texts fit it, so a block is rarely grown.
constexpr size_t least_block = 128;

// The part of a block that holds no text is unreachable to AddressSanitizer, which otherwise
// takes the whole block as the caller's: a write past a text's zero, or a read of a released
// text, then shows.
void seal(const UniChar *from, const block &b) {
#ifdef ITEM_TEXT_POISON
  ASAN_POISON_MEMORY_REGION(from, static_cast<size_t>(b.data + b.capacity - from) * sizeof(UniChar));
#else
  (void)from, (void)b;
#endif
}

void unseal(const block &b) {
#ifdef ITEM_TEXT_POISON
  ASAN_UNPOISON_MEMORY_REGION(b.data, b.capacity * sizeof(UniChar));
#else
  (void)b;
#endif
}

bool resize(block &b, size_t capacity) {
  unseal(b);
  auto *bigger = static_cast<UniChar *>(std::realloc(b.data, capacity * sizeof(UniChar)));
  if (bigger == nullptr) return false;
  b.data = bigger;
  b.capacity = capacity;
  return true;
}

// An idle block, a new one when every block is busy; SIZE_MAX when memory ran out.
size_t idle_block() {
  for (size_t i = 0; i < block_count; ++i)
    if (!blocks[i].busy) return i;
  if (block_count == block_room) {
    size_t room = block_room == 0 ? 4 : 2 * block_room;
    auto *more = static_cast<block *>(std::realloc(blocks, room * sizeof(block)));
    if (more == nullptr) return SIZE_MAX;
    blocks = more;
    block_room = room;
  }
  blocks[block_count] = {nullptr, 0, false};
  return block_count++;
}

block *handed_out(const void *memory) {
  for (size_t i = 0; i < block_count; ++i)
    if (blocks[i].data == memory) return &blocks[i];
  return nullptr;
}

} // namespace

bool text_start(ucs_text &text, size_t units) {
  size_t i = idle_block();
  if (i == SIZE_MAX) return false;
  block &b = blocks[i];
  unseal(b);
  if (b.capacity < units + 1 && !resize(b, units + 1 > least_block ? units + 1 : least_block)) return false;
  b.busy = true;
  text = {b.data, 0, b.capacity - 1, i};
  return true;
}

bool text_reserve(ucs_text &text, size_t more) {
  // A unit written without room reserved for it shows here, in a build with assertions.
  assert(text.size <= text.capacity);
  if (text.capacity - text.size >= more) return true;
  size_t capacity = 2 * text.capacity > text.size + more ? 2 * text.capacity : text.size + more;
  block &b = blocks[text.block];
  if (!resize(b, capacity + 1)) return false;
  text.data = b.data;
  text.capacity = capacity;
  return true;
}

void text_finish(ucs_text &text, UniChar **result) {
  assert(text.size <= text.capacity);
  text.data[text.size] = 0;
  seal(text.data + text.size + 1, blocks[text.block]);
  *result = text.data;
}

void text_abandon(ucs_text &text) {
  block &b = blocks[text.block];
  b.busy = false;
  seal(b.data, b);
}

extern "C" int UniFreeMem(void *memory) {
  if (memory == nullptr) return ULS_INVALID;
  // Released twice, or never handed out: refused, as free() could not refuse it.
  block *b = handed_out(memory);
  if (b == nullptr || !b->busy) return ULS_INVALID;
  b->busy = false;
  seal(b->data, *b);
  return ULS_SUCCESS;
}
