#pragma once
// Handing memory the program freed back to the system.

/// Returns the free pages the allocator holds to the system. A scan reads every file into
/// memory of its own and frees it again on four threads, which leaves freed pages scattered
/// over the allocator's areas; without this they would count against the program until reused.
void returnFreeMemory();
