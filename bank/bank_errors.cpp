/*
 * Turns the exception being handled into a PaperError by rethrowing it and catching it by type.
 */
#include "bank/bank_errors.h"

#include <exception>
#include <new>
#include <system_error>

namespace bank {

PaperError currentFailure(const std::string& file) {
  // OpenError derives from std::exception, so it is caught first to keep its kind; anything not
  // derived from std::exception leaves this function.
  try {
    throw;
  } catch (const OpenError& e) {
    return {e.kind(), file, e.what()};
  } catch (const std::bad_alloc&) {
    return {PaperError::Kind::OutOfMemory, file, "Not enough memory to read the bank."};
  } catch (const std::system_error& e) {
    if (e.code() == std::errc::resource_unavailable_try_again)
      return {PaperError::Kind::NoThread, file, std::string("Cannot start a thread to read the bank: ") + e.what()};
    return {PaperError::Kind::NoHelper, file, std::string("Cannot start reading the bank: ") + e.what()};
  } catch (const std::exception& e) {
    return {PaperError::Kind::Damaged, file, e.what()};
  }
}

}  // namespace bank
