#pragma once
// The allocator's settings for this program, and handing memory it freed back to the system.

/// Returns the free pages the allocator holds to the system. A scan reads every file into
/// memory of its own and frees it again on several threads, which leaves freed pages scattered
/// over the allocator's areas; without this they would count against the program until reused.
void returnFreeMemory();

/// Sets the allocator up for the way the program uses memory, where the C library allows it:
/// every block past 256 KB gets a mapping of its own, which goes back to the system as soon as it
/// is freed. Left alone, the GNU C library raises that threshold to the largest block freed so
/// far; the tables of a snapshot then come from the heaps, and each rescan, which makes new
/// tables and frees the old, leaves their room behind. Meant for the start of `main`.
void tuneAllocator();

/// While one exists, the heaps grow in large steps. The readers of a first scan fill their heaps
/// fast; growing each a few pages at a time has them wait for each other in the kernel. The
/// steps stay this large only as long as needed, since each heap may keep one step's room.
class FastHeapGrowth {
  public:
    FastHeapGrowth();
    ~FastHeapGrowth();
    FastHeapGrowth(const FastHeapGrowth&) = delete;
    FastHeapGrowth& operator=(const FastHeapGrowth&) = delete;
};
