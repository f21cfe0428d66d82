// SPDX-License-Identifier: MIT
// What a user sees and the program's documentation fixes, written here as the literals
// themselves and nowhere else in the tests: an expectation read from the code under test
// would move with its faults.
#ifndef USER_FACING_H
#define USER_FACING_H

#include <cstddef>
#include <string>

namespace shown {

inline const std::string header = "Left hand column is index from LOCI_* in ulsitem\n\n";

// The items, numbered from 1.
inline constexpr int item_count = 136;

// The bytes of code page 850 that a line can hold of an item's text.
inline constexpr size_t longest_text = 49;

// The line that reports a failed operation: the operation, this, its code.
inline const std::string failure_middle = " error: return code = ";
inline std::string failure(const std::string &operation, unsigned long long code) {
  return operation + failure_middle + std::to_string(code) + "\n";
}

inline const std::string not_converted = "Unicode string was not completely converted\n";

// The line that ends a listing that could not be written.
inline std::string write_error(const std::string &reason) {
  return "locale-items: write error: " + reason + "\n";
}

// The return codes, as the messages print them.
namespace code {
inline constexpr unsigned success = 0;
inline constexpr unsigned invalid = 1;
inline constexpr unsigned bad_object = 2;
inline constexpr unsigned no_memory = 3;
inline constexpr unsigned not_installed = 4;
inline constexpr unsigned bad_locale_name = 5;
inline constexpr unsigned invalid_item = 6;
inline constexpr unsigned not_supported = 7;
inline constexpr unsigned no_converter = 8;
inline constexpr unsigned buffer_full = 9;
inline constexpr unsigned no_resource = 10;
inline constexpr unsigned load_failed = 11;
inline constexpr unsigned host_error = 12;
} // namespace code

// The messages of a text too long for its line.
inline const std::string too_long = failure("UniUconvFromUcs", code::buffer_full) + not_converted;

} // namespace shown

#endif
