// The engine's messages: why a design stopped or what it warns of, written
// as printf writes them.
#pragma once

#include <string>

namespace remez {

std::string message(const char* format, ...)
#if defined(__GNUC__) || defined(__clang__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

}  // namespace remez
