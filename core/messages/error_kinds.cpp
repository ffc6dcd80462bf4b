/*
 * Throws errors by number and turns the exception being handled back into a number.
 */
#include "core/messages/error_kinds.h"

#include <exception>
#include <new>

namespace tavelnor {

TavelnorError::TavelnorError(int number)
    : std::runtime_error("error " + std::to_string(number)), number_(number) {}

TavelnorError::TavelnorError(int number, const std::string& description)
    : std::runtime_error(description), number_(number) {}

void Raise(int number) { throw TavelnorError(number); }

int CurrentErrorNumber() {
  try {
    // Rethrowing the current exception lets the handlers below sort it by type; with none being
    // handled, this ends the program through std::terminate.
    throw;
  } catch (const TavelnorError& error) {
    return error.number();
  } catch (const std::bad_alloc&) {
    return ErrOutOfMemory;
  } catch (const std::length_error&) {
    return ErrOutOfStringSpace;
  } catch (...) {
    return ErrInternal;
  }
}

}  // namespace tavelnor
