#pragma once
// Two-Level Segregated Fit: a constant-time allocator over one memory region. The control
// structure sits at the start of the region handed to tlsf_create and the rest is the pool.
// Block sizes are multiples of 8; 32 second-level lists per first level; blocks up to 4 GB.
#include <cstddef>

typedef void* tlsf_t;
// Visits one physical block: user pointer, block size, whether the block is in use.
typedef void (*tlsf_walker)(void* ptr, size_t size, int used, void* user);

// Null (with a console message) when the region cannot hold a pool of at least one block.
tlsf_t tlsf_create(void* mem, size_t bytes);
// Does nothing: the memory belongs to the caller.
void tlsf_destroy(tlsf_t tlsf);

void* tlsf_malloc(tlsf_t tlsf, size_t size);
void tlsf_free(tlsf_t tlsf, void* ptr);
void* tlsf_realloc(tlsf_t tlsf, void* ptr, size_t size);

// Walks every physical block in address order; without a walker each block is printed.
void tlsf_walk_heap(tlsf_t tlsf, tlsf_walker walker, void* user);
// 0 when the pool is sound, otherwise minus the number of failed checks.
int tlsf_check_heap(tlsf_t tlsf);

// Size of the block behind a pointer returned by tlsf_malloc/tlsf_realloc.
size_t tlsf_block_size(void* ptr);
// Bytes taken by the control structure, and by the pool's own headers.
size_t tlsf_size();
size_t tlsf_pool_overhead();
