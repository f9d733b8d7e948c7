/*
 * Tracks the surfaces, fonts, chunks and music the program holds by wrapping the SDL calls that
 * make and free them. Making wrappers enter the returned pointer in a set for its kind, freeing
 * wrappers take it out, and the set sizes are the live counts. Two further tallies note rendered
 * texts and colour keys set while the last loaded bitmap was still alive.
 */
#include "tests/support/LiveObjects.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <SDL/SDL_ttf.h>

#include <atomic>
#include <unordered_set>

namespace {

std::unordered_set<SDL_Surface*> surfaces;
std::unordered_set<TTF_Font*> fonts;
std::unordered_set<Mix_Chunk*> chunks;
std::unordered_set<Mix_Music*> tracks;
std::atomic<std::size_t> textCount{0};  // read by tests that watch the loop from another thread
SDL_Surface* lastRead = nullptr;
std::size_t earlyKeys = 0;

template <class T>
T* keep(std::unordered_set<T*>& live, T* made) {
    // A failed call returns null, which is not entered and so does not count as a live object.
    if (made) live.insert(made);
    return made;
}

}  // namespace

extern "C" {
SDL_Surface* __real_SDL_LoadBMP_RW(SDL_RWops* src, int freesrc);
int __real_SDL_SetColorKey(SDL_Surface* surface, Uint32 flag, Uint32 key);
SDL_Surface* __real_SDL_DisplayFormat(SDL_Surface* surface);
SDL_Surface* __real_SDL_CreateRGBSurface(Uint32 flags, int width, int height, int depth, Uint32 r, Uint32 g, Uint32 b,
                                         Uint32 a);
SDL_Surface* __real_TTF_RenderUTF8_Solid(TTF_Font* font, const char* text, SDL_Color colour);
void __real_SDL_FreeSurface(SDL_Surface* surface);
TTF_Font* __real_TTF_OpenFont(const char* file, int size);
void __real_TTF_CloseFont(TTF_Font* font);
Mix_Chunk* __real_Mix_LoadWAV_RW(SDL_RWops* src, int freesrc);
void __real_Mix_FreeChunk(Mix_Chunk* chunk);
Mix_Music* __real_Mix_LoadMUS(const char* file);
void __real_Mix_FreeMusic(Mix_Music* music);

SDL_Surface* __wrap_SDL_LoadBMP_RW(SDL_RWops* src, int freesrc) {
    // Remembered for the colour key check below; a failed load stores null, which is never in the
    // set.
    return lastRead = keep(surfaces, __real_SDL_LoadBMP_RW(src, freesrc));
}

int __wrap_SDL_SetColorKey(SDL_Surface* surface, Uint32 flag, Uint32 key) {
    // Counts a key set on another surface while the last bitmap read is still live. Load A,
    // convert it to B and key B: that counts if A has not been freed yet, and does not once it
    // has. Keying A itself never counts.
    if (surface != lastRead && surfaces.count(lastRead)) ++earlyKeys;
    return __real_SDL_SetColorKey(surface, flag, key);
}

SDL_Surface* __wrap_SDL_DisplayFormat(SDL_Surface* surface) {
    return keep(surfaces, __real_SDL_DisplayFormat(surface));
}

SDL_Surface* __wrap_SDL_CreateRGBSurface(Uint32 flags, int width, int height, int depth, Uint32 r, Uint32 g, Uint32 b,
                                         Uint32 a) {
    return keep(surfaces, __real_SDL_CreateRGBSurface(flags, width, height, depth, r, g, b, a));
}

SDL_Surface* __wrap_TTF_RenderUTF8_Solid(TTF_Font* font, const char* text, SDL_Color colour) {
    // Counted before the call, so a text that fails to render is included.
    ++textCount;
    return keep(surfaces, __real_TTF_RenderUTF8_Solid(font, text, colour));
}

void __wrap_SDL_FreeSurface(SDL_Surface* surface) {
    // Erasing a pointer that was never entered, null included, changes nothing.
    surfaces.erase(surface);
    __real_SDL_FreeSurface(surface);
}

TTF_Font* __wrap_TTF_OpenFont(const char* file, int size) {
    return keep(fonts, __real_TTF_OpenFont(file, size));
}

void __wrap_TTF_CloseFont(TTF_Font* font) {
    fonts.erase(font);
    __real_TTF_CloseFont(font);
}

Mix_Chunk* __wrap_Mix_LoadWAV_RW(SDL_RWops* src, int freesrc) {
    return keep(chunks, __real_Mix_LoadWAV_RW(src, freesrc));
}

void __wrap_Mix_FreeChunk(Mix_Chunk* chunk) {
    chunks.erase(chunk);
    __real_Mix_FreeChunk(chunk);
}

Mix_Music* __wrap_Mix_LoadMUS(const char* file) {
    return keep(tracks, __real_Mix_LoadMUS(file));
}

void __wrap_Mix_FreeMusic(Mix_Music* music) {
    tracks.erase(music);
    __real_Mix_FreeMusic(music);
}
}

std::size_t liveSurfaces() {
    // The sets have no lock, unlike the atomic text count, so ask for this on the thread that
    // makes and frees the objects.
    return surfaces.size();
}

std::size_t keysBeforeReadFreed() {
    return earlyKeys;
}

std::size_t textsRendered() {
    return textCount;
}

LiveCounts liveObjects() {
    // The order must follow the fields of LiveCounts, because the values are matched by position.
    // stopHeadless() compares the result with an all-zero LiveCounts.
    return {surfaces.size(), fonts.size(), chunks.size(), tracks.size()};
}
