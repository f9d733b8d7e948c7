// What the browser's SDL lacks or does otherwise, made as the desktop's
// SDL 1.2, SDL_ttf and C library do it, so that the game's own code runs
// unchanged in the page: the same keys, pictures, texts and random draws.
// Only the browser build compiles this file.

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <SDL/SDL_ttf.h>
#include <emscripten.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "core/WholeFiles.h"
#include "web/GlibcRandom.h"
#include "web/GlyphSheet.h"
#include "web/PageFullScreen.h"
#include "web/PagePad.h"

// The desktop C library's sequence: a session recorded there plays the same here.
namespace {
GlibcRandom randomDraws;
}

extern "C" void srand(unsigned seed) {
    randomDraws.reseed(seed);
}

extern "C" int rand() {
    return randomDraws.next();
}

// The environment, which the desktop SDL sets through the C library.
extern "C" int SDL_putenv(const char* variable) {
    return putenv(const_cast<char*>(variable));
}

// Folders: the browser's C library answers making the root, which is there,
// with EINVAL instead of EEXIST.
extern "C" int mkdir(const char* path, mode_t mode) {
    struct stat there;
    if (::stat(path, &there) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::mkdirat(AT_FDCWD, path, mode);
}

// Files: the browser SDL numbers its file handles by their place in a list
// whose first place stays unused, and drops the freed ones at the list's
// end, that first place too: once every handle was freed, the next one
// would be numbered 0, a null handle. One handle held for the page's life
// keeps every later one above it.
namespace {
const SDL_RWops* const heldHandle = SDL_RWFromFile("data", "rb");
}

// Keys: the browser SDL keeps its key array by its own key codes, which are
// ASCII for characters and a scancode with bit 10 set for the rest; the game
// reads its array by the desktop's numbers.
namespace {

constexpr int browserOnly = 1 << 10;

struct KeyPair {
    SDLKey desktop;
    int browser;
};

// The keys whose numbers differ; every other key below 128 is the same
// ASCII code on both.
constexpr KeyPair differentKeys[] = {
    {SDLK_UP, SDL_SCANCODE_UP | browserOnly},
    {SDLK_DOWN, SDL_SCANCODE_DOWN | browserOnly},
    {SDLK_RIGHT, SDL_SCANCODE_RIGHT | browserOnly},
    {SDLK_LEFT, SDL_SCANCODE_LEFT | browserOnly},
    {SDLK_INSERT, SDL_SCANCODE_INSERT | browserOnly},
    {SDLK_HOME, SDL_SCANCODE_HOME | browserOnly},
    {SDLK_END, SDL_SCANCODE_END | browserOnly},
    {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP | browserOnly},
    {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN | browserOnly},
    {SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK | browserOnly},
    {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT | browserOnly},
    {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT | browserOnly},
    {SDLK_LCTRL, SDL_SCANCODE_LCTRL | browserOnly},
    {SDLK_RCTRL, SDL_SCANCODE_RCTRL | browserOnly},
    {SDLK_LALT, SDL_SCANCODE_LALT | browserOnly},
    {SDLK_RALT, SDL_SCANCODE_RALT | browserOnly},
    // The browser's own codes for these, which its SDL passes on as they are.
    {SDLK_SEMICOLON, 186},
    {SDLK_EQUALS, 187},
    {SDLK_MINUS, 189},
};

bool sameOnBoth(int key) {
    if (key >= 128) return false;
    for (const KeyPair& pair : differentKeys)
        if (pair.desktop == key) return false;
    return true;
}

}  // namespace

extern "C" Uint8* SDL_GetKeyState(int* numkeys) {
    static Uint8 keys[SDLK_LAST];
    const Uint8* browser = SDL_GetKeyboardState(nullptr);
    for (int key = 0; key < 128; ++key) keys[key] = sameOnBoth(key) ? browser[key] : 0;
    for (const KeyPair& pair : differentKeys) keys[pair.desktop] = browser[pair.browser];
    if (numkeys) *numkeys = SDLK_LAST;
    return keys;
}

// Events: the browser SDL reports a tab hidden or a window losing focus as a
// window event; the game knows SDL 1.2's active event.
EM_JS(int, browserPollEvent, (SDL_Event * event), { return SDL.pollEvent(event); });

namespace {

void turnIntoActiveEvent(SDL_Event& event) {
    const Uint8 change = event.window.event;
    const bool focus = change == SDL_WINDOWEVENT_FOCUS_GAINED || change == SDL_WINDOWEVENT_FOCUS_LOST;
    const bool shown = change == SDL_WINDOWEVENT_SHOWN || change == SDL_WINDOWEVENT_HIDDEN;
    if (!focus && !shown) return;
    SDL_Event active{};
    active.active.type = SDL_ACTIVEEVENT;
    active.active.gain = change == SDL_WINDOWEVENT_FOCUS_GAINED || change == SDL_WINDOWEVENT_SHOWN;
    active.active.state = focus ? SDL_APPINPUTFOCUS : SDL_APPACTIVE;
    event = active;
}

// The kinds of event the game has asked not to hear of.
std::set<Uint32> ignoredEvents;

}  // namespace

extern "C" Uint8 SDL_EventState(Uint32 type, int state) {
    const Uint8 before = ignoredEvents.count(type) ? SDL_IGNORE : SDL_ENABLE;
    if (state == SDL_IGNORE) ignoredEvents.insert(type);
    if (state == SDL_ENABLE) ignoredEvents.erase(type);
    return before;
}

// A desktop window's first event is its exposure, which draws the first
// menu; the canvas has none, so the first look at the queue finds it.
extern "C" int SDL_PollEvent(SDL_Event* event) {
    static bool exposed = false;
    if (!event) return browserPollEvent(nullptr);
    if (!exposed) {
        exposed = true;
        *event = SDL_Event{};
        event->type = SDL_VIDEOEXPOSE;
        return 1;
    }
    do {
        if (!browserPollEvent(event)) return takePadEvent(*event);
    } while (ignoredEvents.count(event->type));
    if (event->type == SDL_WINDOWEVENT) turnIntoActiveEvent(*event);
    return 1;
}

// Waiting sleeps until the browser SDL queues an event, as a desktop menu
// waits without costing the processor. The wake comes a turn later, so that
// a key's character has reached its key event. The touch controls wake it as
// they change; a gamepad, whose buttons the browser tells of only when asked,
// is looked at once a display frame.
// clang-format off
EM_ASYNC_JS(void, awaitEvent, (), {
    await new Promise(done => {
        const queue = SDL.events;
        const touch = typeof touchPad === 'undefined' ? null : touchPad;
        let woken = false;
        function wake(later) {
            if (woken) return;
            woken = true;
            delete queue.push;
            if (touch) touch.onChange = null;
            later ? setTimeout(done) : done();
        }
        queue.push = function(...events) {
            wake(true);
            return queue.push(...events);
        };
        if (touch) touch.onChange = () => wake(false);
        const pads = navigator.getGamepads ? Array.from(navigator.getGamepads()) : [];
        if (pads.some(pad => pad)) requestAnimationFrame(() => wake(false));
    });
});
// clang-format on

extern "C" int SDL_WaitEvent(SDL_Event* event) {
    while (!SDL_PollEvent(event)) awaitEvent();
    return 1;
}

// The game's full-screen setting reaches the page at each flip; the browser
// SDL's own flip has nothing to do, the screen being the page's canvas.
extern "C" int SDL_Flip(SDL_Surface* screen) {
    followFullScreen(screen);
    return 0;
}

// Pictures: every surface here is 32-bit RGBA already; the copy is the
// desktop's conversion to the screen's format.
extern "C" SDL_Surface* SDL_DisplayFormat(SDL_Surface* surface) {
    return SDL_ConvertSurface(surface, surface->format, 0);
}

// The browser SDL draws a colour key as it is: the key colour's pixels are
// made see-through in the surface itself, once, when the key is set.
extern "C" int SDL_SetColorKey(SDL_Surface* surface, int flag, Uint32 key) {
    if (!(flag & SDL_SRCCOLORKEY)) return 0;
    if (SDL_LockSurface(surface) < 0) return -1;
    for (int y = 0; y < surface->h; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] & 0xFFFFFF) == (key & 0xFFFFFF)) row[x] = 0;
    }
    SDL_UnlockSurface(surface);
    return 0;
}

// Sound: the page preloads every sound and tune as a media element, which
// plays on its own. The Web Audio context the browser SDL_mixer opens beside
// them would only render silence, which costs the browser some 75 ms of
// processor time a second, so the page's mixer opens none.
extern "C" int Mix_OpenAudio(int, Uint16, int, int) {
    constexpr int channels = 32;  // as the browser SDL_mixer allocates
    Mix_AllocateChannels(channels);
    return 0;
}

// Sounds: the browser SDL_mixer keeps a volume for each channel, none for
// each sound; a sound takes its own volume to the channel it plays on.
namespace {
std::map<const Mix_Chunk*, int> chunkVolumes;
}

#undef Mix_PlayChannel
extern "C" int Mix_PlayChannel(int channel, Mix_Chunk* chunk, int loops);  // the browser SDL_mixer's

extern "C" int Mix_VolumeChunk(Mix_Chunk* chunk, int volume) {
    const auto known = chunkVolumes.find(chunk);
    const int before = known == chunkVolumes.end() ? MIX_MAX_VOLUME : known->second;
    if (volume >= 0) chunkVolumes[chunk] = volume > MIX_MAX_VOLUME ? MIX_MAX_VOLUME : volume;
    return before;
}

extern "C" int Mix_PlayChannelTimed(int channel, Mix_Chunk* chunk, int loops, int) {
    const int playing = Mix_PlayChannel(channel, chunk, loops);
    if (playing >= 0) Mix_Volume(playing, Mix_VolumeChunk(chunk, -1));
    return playing;
}

// Tunes: the page carries them as Ogg Vorbis, which browsers decode, a tenth
// of the bytes of the desktop's WAV files, whose names the game asks for.
extern "C" Mix_Music* Mix_LoadMUS(const char* file) {
    std::string path = file;
    const std::string wav = ".wav";
    if (path.ends_with(wav)) path.replace(path.size() - wav.size(), wav.size(), ".ogg");
    SDL_RWops* source = SDL_RWFromFile(path.c_str(), "rb");
    Mix_Music* music = Mix_LoadMUS_RW(source);
    SDL_FreeRW(source);
    return music;
}

// Texts: the browser SDL_ttf draws with the browser's fonts, so the game's
// font comes as the glyph sheets the desktop SDL_ttf rendered, one for each
// size, beside the font file.
struct _TTF_Font {
    GlyphSheet sheet;
};

extern "C" int TTF_Init() {
    return 0;
}

extern "C" void TTF_Quit() {
}

extern "C" TTF_Font* TTF_OpenFont(const char* file, int points) {
    const std::string path = file;
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    const std::string sheetPath = folder + "glyphs-" + std::to_string(points) + ".txt";
    constexpr std::size_t largestSheet = 1 << 20;
    const SmallFile read = readSmallFile(sheetPath, largestSheet);
    std::optional<GlyphSheet> sheet = readGlyphSheet(read.bytes);
    if (read.status != SmallFile::read || !sheet) {
        SDL_SetError("cannot read %s", sheetPath.c_str());
        return nullptr;
    }
    return new _TTF_Font{std::move(*sheet)};
}

extern "C" void TTF_CloseFont(TTF_Font* font) {
    delete font;
}

// A new surface's pixels, written into its memory, put on its canvas: what
// unlocking it does, without the read of the whole canvas that locking it
// does first, a cost on every pass that draws a text.
// clang-format off
EM_JS(void, showWrittenPixels, (SDL_Surface * surface), {
    const written = SDL.surfaces[surface];
    const image = written.ctx.createImageData(written.width, written.height);
    image.data.set(HEAPU8.subarray(written.buffer, written.buffer + image.data.length));
    written.ctx.putImageData(image, 0, 0);
});
// clang-format on

// As SDL_ttf's solid renderer: the text's ink in one colour, the rest
// see-through; nothing for a text without width.
extern "C" SDL_Surface* TTF_RenderUTF8_Solid(TTF_Font* font, const char* text, SDL_Color colour) {
    const InkPicture picture = composeText(font->sheet, text);
    if (picture.width == 0) {
        SDL_SetError("Text has zero width");
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, picture.width, picture.height, 32, 0xFF, 0xFF00,
                                                0xFF0000, 0xFF000000);
    if (!surface) return nullptr;
    const Uint32 ink = 0xFF000000u | Uint32(colour.b) << 16 | Uint32(colour.g) << 8 | colour.r;
    for (int y = 0; y < picture.height; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < picture.width; ++x) row[x] = picture.ink[y * picture.width + x] ? ink : 0;
    }
    showWrittenPixels(surface);
    return surface;
}
