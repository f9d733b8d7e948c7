#include "menus/HelpScreen.h"

#include "core/GameState.h"
#include "core/ScreenLayout.h"
#include "menus/RecordsScreen.h"

// The three sizes are cut through the player's own source rectangle; the
// largest takes its whole tier, which the next run replaces with tier 1.
void drawHelp(GameState& s) {
    using namespace layout::help;
    const TextSprite* help = s.texts.help;
    for (int i = 0; i < 3; ++i) drawText(s, help[i]);
    drawPicture(s, Picture::mushroom, itemX, mushroomY);
    drawPicture(s, Picture::mushroom2, itemX, bigMushroomY);
    drawPicture(s, Picture::flower, itemX, flowerY);
    drawPicture(s, Picture::mushroom3, itemX, minusY);
    for (int i = 3; i < 9; ++i) drawText(s, help[i]);
    s.playerSrc = playerTiers[0].src;
    drawPicturePart(s, Picture::player, s.playerSrc, sizeX, smallY);
    s.playerSrc = playerTiers[1].src;
    drawPicturePart(s, Picture::player2, s.playerSrc, sizeX, middleY);
    applyTier(s, 3);
    drawPicturePart(s, Picture::player3, s.playerSrc, sizeX, largeY);
    for (int i = 9; i < helpLineCount; ++i) drawText(s, help[i]);
    drawBackSelected(s);
}
