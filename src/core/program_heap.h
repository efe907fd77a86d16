#pragma once

namespace cardinex {

// Tunes the process's heap for converting: a program calls it first thing in main. A library
// never does, since the heap is its host's.
void PrepareProgramHeap();

// For a program that works on one conversion at a time with helper threads: they take their
// memory from the prepared heap too, where a thread would otherwise get a fresh heap of its own
// that takes a fault every four kilobytes. Not for conversions side by side, which would queue
// at the one heap's lock. Called before the helpers start.
void KeepOneHeap();

}  // namespace cardinex
