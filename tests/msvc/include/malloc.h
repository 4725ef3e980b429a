#pragma once
#include <cstddef>
extern "C" {
void* _aligned_malloc(size_t, size_t);
void _aligned_free(void*);
}
