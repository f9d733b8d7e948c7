/*
 * Paints the help screen from the stage's text sprites and pictures; the text lines are drawn in
 * three runs, with the item pictures and then the character's sizes between them.
 */
#include "menus/HelpScreen.h"

#include "core/PlayerTiers.h"
#include "core/ScreenLayout.h"
#include "menus/RecordsScreen.h"

// The three sizes, each cut from its own frame of the character's picture.
void drawHelp(const Stage& stage) {
    using namespace layout::help;
    const TextSprite* help = stage.texts.help;
    for (int i = 0; i < 3; ++i) drawText(stage, help[i]);
    drawPicture(stage, Picture::mushroom, itemX, mushroomY);
    drawPicture(stage, Picture::mushroom2, itemX, bigMushroomY);
    drawPicture(stage, Picture::flower, itemX, flowerY);
    drawPicture(stage, Picture::mushroom3, itemX, minusY);
    for (int i = 3; i < 9; ++i) drawText(stage, help[i]);
    // Each tier's rectangle is measured on that tier's own picture, so the index and the picture
    // must change together.
    drawPicturePart(stage, Picture::player, playerTiers[0].src, sizeX, smallY);
    drawPicturePart(stage, Picture::player2, playerTiers[1].src, sizeX, middleY);
    drawPicturePart(stage, Picture::player3, playerTiers[2].src, sizeX, largeY);
    for (int i = 9; i < helpLineCount; ++i) drawText(stage, help[i]);
    drawBackSelected(stage);
}
