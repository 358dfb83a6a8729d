#pragma once
// Arrays made as a copy of elements that lie in native memory (a downloaded body, a file read in
// whole): the new array's bytes are written once, by the copy, instead of cleared first and then
// copied over. Apart from the C interface (BraskApi.h), which every user of the runtime includes.
#include <cstdint>

#include "stand-ins/brask/BraskApi.h" // BraskArray, BraskClass

// A new rank-1 array of `length` elements copied from `elements`, an ordinary array of the
// element class in every other way. Pointer-free element types only: null for element types
// that hold references, and for a length whose byte size overflows.
BraskArray* brask_array_new_copy(BraskClass* elementClass, const void* elements, uintptr_t length);
