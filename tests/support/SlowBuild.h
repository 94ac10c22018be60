#pragma once
// The sanitizer builds run the program several times slower (every allocation records its
// stack): the tests' time bounds allow them this much more, still below the limits they check.
#ifdef RL_SANITIZED
inline constexpr int kSlowBuildSlackMs = 1500;
#else
inline constexpr int kSlowBuildSlackMs = 0;
#endif
