#pragma once
// SDL is opened when the game first calls it (sdl_library.cpp), never at start: a headless run does
// not load it at all.

namespace engine {

// The library the game's SDL calls go to.
inline constexpr const char* kSdlLibrary = "libSDL2-2.0.so.0";

// Whether SDL could be opened with every function the game calls; opens it on the first call. When
// not, SDL_GetError() says why.
bool sdlAvailable();

}  // namespace engine
