// SPDX-License-Identifier: MIT
// The memory of item texts, which UniFreeMem releases. Every block that held a text is kept
// for the life of the process and handed out again once it is released, so that a listing
// allocates next to nothing, and a text released twice, or memory that was never a text, is
// refused rather than freed.
#ifndef ITEM_TEXT_H
#define ITEM_TEXT_H

#include <cstddef>

#include "platform/unidef.h"

// A UCS-2 text being written: `size` units in a block of `capacity`, one more kept for the
// terminating zero; `block` is the kept block it is written in.
struct ucs_text {
  UniChar *data;
  size_t size;
  size_t capacity;
  size_t block;
};

// Starts a text with room for `units` units. Returns false when memory ran out.
bool text_start(ucs_text &text, size_t units);

// Makes room for `more` units beyond those written. Returns false when memory ran out.
bool text_reserve(ucs_text &text, size_t more);

// Ends the text with its zero and hands it out as *result.
void text_finish(ucs_text &text, UniChar **result);

// Gives the block back after a failure.
void text_abandon(ucs_text &text);

#endif
