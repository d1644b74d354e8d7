#pragma once
// THEORY_ADDRESS_SANITIZER is defined when this translation unit is built with AddressSanitizer,
// by GCC or by clang.

#if defined(__SANITIZE_ADDRESS__)
#define THEORY_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define THEORY_ADDRESS_SANITIZER 1
#endif
#endif
