// SPDX-License-Identifier: MIT
// The platform and the listing against what `locale -k` prints: one line for each difference,
// so that a test can show them all and a release check can count them.
#ifndef AGAINST_LOCALE_K_H
#define AGAINST_LOCALE_K_H

#include <string>
#include <vector>

// Each item whose platform text under `env` is not what `locale -k` prints, or whose query
// fails.
std::vector<std::string> platform_mismatches(const std::vector<std::string> &env);

// Each item whose line in the listing of `program` under `env` is not the line that the
// `locale -k` value makes (none for an empty text or one too long for a line), and the
// messages and status when they are not those of that listing.
std::vector<std::string> listing_mismatches(const std::string &program, const std::vector<std::string> &env);

// The comparisons that those two make for one environment.
size_t comparisons_per_environment();

// The lines, one below the other, for a failure message.
std::string joined(const std::vector<std::string> &lines);

#endif
