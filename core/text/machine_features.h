#pragma once
// What the processor the program runs on can do beyond the baseline it is built for, asked once:
// the converters choose their fastest path by it.

namespace tavelnor {

// True when the processor has SSSE3 (byte shuffles); always false off x86.
bool MachineRunsSsse3();

}  // namespace tavelnor
