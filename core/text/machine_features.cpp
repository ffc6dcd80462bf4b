/*
 * Asks the processor for SSSE3 on the first call and keeps the answer.
 */
#include "core/text/machine_features.h"

namespace tavelnor {

bool MachineRunsSsse3() {
#if defined(__x86_64__) || defined(__i386__)
  static const bool runs = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3") != 0;
  }();
  return runs;
#else
  return false;
#endif
}

}  // namespace tavelnor
