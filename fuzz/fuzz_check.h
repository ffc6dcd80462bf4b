#pragma once
// What every fuzz target needs: the input as a text, a property check that stops the run with
// the property's name, and the "raises this error or returns" rule of the converters.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <type_traits>

#include "core/messages/error_kinds.h"
#include "core/text/text.h"

namespace tavelnor::fuzz {

inline TextView AsText(const std::uint8_t* data, std::size_t size) {
  return TextView(reinterpret_cast<const char*>(data), size);
}

// A violated property aborts, so libFuzzer keeps the input that shows it.
inline void Check(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "property violated: %s\n", property);
  std::abort();
}

// The result of `call`, or nothing when it raised TavelnorError `number`. Any other error
// number is a violation; any other exception escapes and ends the run.
template <typename Call>
std::optional<std::invoke_result_t<Call>> ResultUnlessError(int number, Call&& call) {
  try {
    return call();
  } catch (const TavelnorError& error) {
    Check(error.number() == number, "only the expected error number is raised");
    return std::nullopt;
  }
}

}  // namespace tavelnor::fuzz
