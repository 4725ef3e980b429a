// Every step of the numeric core is one IEEE double operation, rounded on
// its own. GCC and Clang builds pass -ffp-contract=off; MSVC before Visual
// Studio 2022 contracts a product and a sum into one fused multiply-add
// even under /fp:precise (on ARM64 always, on x64 with /arch:AVX2) and has
// no option to stop it, so the core units say so themselves.
#pragma once

#if defined(_MSC_VER) && !defined(__clang__)
#pragma fp_contract(off)
#endif
