#pragma once

#include <string>

#include "fail/fail.hpp"

// The message that `call` failed with, or "" when it returned normally.
template <class Call>
std::string failure_message(Call&& call) {
  try {
    call();
  } catch (const run_failure& failure) {
    return failure.message;
  }
  return {};
}
