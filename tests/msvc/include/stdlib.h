#pragma once
#include <cstddef>
extern "C" {
void* malloc(size_t);
void free(void*);
}
