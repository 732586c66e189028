#pragma once
// TOLVANE_ASAN in a build under AddressSanitizer (gcc says so by a macro,
// clang by a feature), whose shadow memory makes memory figures meaningless.
#if defined(__SANITIZE_ADDRESS__)
#define TOLVANE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOLVANE_ASAN 1
#endif
#endif
