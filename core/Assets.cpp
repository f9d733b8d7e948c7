/*
 * Resets the handles in place, so they are left null and a second reset frees nothing.
 */
#include "core/Assets.h"

void releaseAssets(Assets& assets) {
    assets.texts = {};
    for (SurfaceHandle& picture : assets.pictures) picture.reset();
    assets.icon.reset();
    assets.bigFont.reset();
    assets.smallFont.reset();
    for (ChunkHandle& chunk : assets.sounds.chunks) chunk.reset();
    for (MusicHandle& track : assets.music.tracks) track.reset();
}
