#pragma once
// Work that may run beside the main thread (start-up content): std::async with this launch policy. A
// page without threads runs the work where its result is first waited for instead.
#include <future>

namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr std::launch kBackgroundLaunch = std::launch::deferred;
#else
inline constexpr std::launch kBackgroundLaunch = std::launch::async;
#endif

}  // namespace engine
