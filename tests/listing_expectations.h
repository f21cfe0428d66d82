// What every listing starts with, and the messages of a listing whose lookups all fail alike.
#ifndef LISTING_EXPECTATIONS_H
#define LISTING_EXPECTATIONS_H

#include <string>

inline const std::string listing_header = "Left hand column is index from LOCI_* in ulsitem\n\n";

// The standard error of a listing in which every one of the 136 lookups fails at `operation`.
inline std::string every_lookup_failing(const std::string &operation, unsigned code) {
  std::string err;
  for (int n = 1; n <= 136; ++n) err += operation + " error: return code = " + std::to_string(code) + "\n";
  return err;
}

#endif
