#include "menus/HelpScreen.h"

#include "core/GameState.h"
#include "menus/RecordsScreen.h"

// The three sizes are cut through the player's own source rectangle; the
// largest takes its whole tier, which the next run replaces with tier 1.
void drawHelp(GameState& s) {
    const TextSprite* help = s.texts.help;
    for (int i = 0; i < 3; ++i) drawText(s.screen, help[i]);
    drawPicture(s, Picture::mushroom, 200, 385);
    drawPicture(s, Picture::mushroom2, 200, 405);
    drawPicture(s, Picture::flower, 200, 425);
    drawPicture(s, Picture::mushroom3, 200, 480);
    for (int i = 3; i < 9; ++i) drawText(s.screen, help[i]);
    s.playerSrc = playerTiers[0].src;
    drawPicturePart(s, Picture::player, s.playerSrc, 400, 385);
    s.playerSrc = playerTiers[1].src;
    drawPicturePart(s, Picture::player2, s.playerSrc, 400, 403);
    applyTier(s, 3);
    drawPicturePart(s, Picture::player3, s.playerSrc, 400, 437);
    for (int i = 9; i < 12; ++i) drawText(s.screen, help[i]);
    drawBackSelected(s);
}
