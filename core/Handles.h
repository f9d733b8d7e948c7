#pragma once

// Owning handles for what the game gets from SDL, SDL_ttf and SDL_mixer:
// each frees its object when it is reset or goes, which must be before the
// library that made it shuts down.

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <SDL/SDL_ttf.h>

#include <memory>

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct FontClose {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
struct MusicFree {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};

using SurfaceHandle = std::unique_ptr<SDL_Surface, SurfaceFree>;
using FontHandle = std::unique_ptr<TTF_Font, FontClose>;
using ChunkHandle = std::unique_ptr<Mix_Chunk, ChunkFree>;
using MusicHandle = std::unique_ptr<Mix_Music, MusicFree>;
