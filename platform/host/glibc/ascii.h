// SPDX-License-Identifier: MIT
// Text as glibc reads names and its alias file: ASCII, in the C locale, as string views.
#ifndef GLIBC_ASCII_H
#define GLIBC_ASCII_H

#include <algorithm>
#include <cstddef>
#include <string_view>

// The part of `text` from `start` on, at most `length` long: substr without its exception,
// which would tie the program to the C++ runtime library.
inline std::string_view part(std::string_view text, size_t start, size_t length = std::string_view::npos) {
  start = std::min(start, text.size());
  return {text.data() + start, std::min(length, text.size() - start)};
}

inline bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool is_digit(char c) { return c >= '0' && c <= '9'; }
inline bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
inline char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c; }

#endif
