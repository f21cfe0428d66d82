// SPDX-License-Identifier: MIT
// A variable of this process's environment set for as long as the guard lives, whatever
// assertion ends the test early; what was there before is put back.
#ifndef SCOPED_ENV_H
#define SCOPED_ENV_H

#include <cstdlib>
#include <optional>
#include <string>

class scoped_env {
public:
  scoped_env(const char *name, const std::string &value) : name_(name) {
    if (const char *old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  scoped_env(const scoped_env &) = delete;
  scoped_env &operator=(const scoped_env &) = delete;
  ~scoped_env() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

private:
  const char *name_;
  std::optional<std::string> old_;
};

#endif
