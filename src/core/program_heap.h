#pragma once

namespace cardinex {

// Tunes the process's heap for converting: a program calls it first thing in main. A library
// never does, since the heap is its host's.
void PrepareProgramHeap();

}  // namespace cardinex
