// SPDX-License-Identifier: MIT
// A host text decoded as the platform decodes it, for the tests of that path.
#ifndef DECODED_H
#define DECODED_H

#include <gtest/gtest.h>
#include <string>

#include "platform/host/host_text.h"
#include "platform/host/item_text.h"
#include "platform/unidef.h"
#include "tests/support/text_oracles.h"

// The decoded text of `bytes` in `codeset`, as the platform gives it.
inline ucs2 decoded(const char *codeset, const std::string &bytes) {
  ucs_text text{};
  EXPECT_TRUE(text_start(text, bytes.size()));
  EXPECT_EQ(host_text_append(decoding_of(codeset), codeset, bytes.data(), bytes.size(), text), ULS_SUCCESS);
  UniChar *result = nullptr;
  text_finish(text, &result);
  ucs2 units(result, result + text.size);
  EXPECT_EQ(result[text.size], 0);
  EXPECT_EQ(UniFreeMem(result), ULS_SUCCESS);
  return units;
}

#endif
