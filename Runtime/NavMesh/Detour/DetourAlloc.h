#pragma once
// The navigation core's three allocation functions: every block of the tile mesh, its tables and
// the query objects passes through them, 16-byte aligned under the navigation memory label.
#include <cstddef>

void* dtAlloc(size_t size);
// The block resized (contents kept, possibly moved), or null with the old block still valid.
void* dtRealloc(void* pointer, size_t size);
// Null is ignored.
void dtFree(void* pointer);
