#pragma once

// Every fixed text the game shows, in UTF-8. The font must hold a glyph for
// each of their characters; `allGameTexts` at the end lists them all for the
// test that checks it, so a text added here goes into that list too.

// The main menu's items and the help's lines.
constexpr int menuItemCount = 6, helpLineCount = 12;

namespace text {

inline constexpr char pauseTitle[] = "ПАУЗА";
inline constexpr char pauseContinue[] = "ПРОДОЛЖИТЬ";
inline constexpr char pauseExit[] = "ВЫХОД В МЕНЮ";
inline constexpr char scoreLabel[] = "ОЧКИ";
inline constexpr char timeLabel[] = "ВРЕМЯ";
inline constexpr char timeOver[] = "0.0";
inline constexpr const char* menuItems[menuItemCount] = {"НОВАЯ ИГРА", "РЕКОРДЫ", "НАСТРОЙКА",
                                                         "УПРАВЛЕНИЕ", "ПОМОЩЬ",  "ВЫХОД"};
inline constexpr char musicLabel[] = "МУЗЫКА:";
inline constexpr char soundLabel[] = "ЗВУК:";
inline constexpr char fullscreenLabel[] = "НА ВЕСЬ ЭКРАН:";
inline constexpr char back[] = "НАЗАД";
inline constexpr char on[] = "ВКЛ";
inline constexpr char off[] = "ВЫКЛ";
inline constexpr const char* help[helpLineCount] = {"ЗА 90 СЕКУНД ВАМ НЕОБХОДИМО",
                                                    "НАБРАТЬ КАК МОЖНО БОЛЬШЕ ОЧКОВ",
                                                    "БОНУСЫ:",
                                                    "1 ОЧКО",
                                                    "3 ОЧКА",
                                                    "3 СЕКУНДЫ",
                                                    "МИНУСЫ:",
                                                    "-2 ОЧКА",
                                                    "РАЗМЕРЫ:",
                                                    "ДО 25 ОЧКОВ",
                                                    "25-50 ОЧКОВ",
                                                    "БОЛЬШЕ 50 ОЧКОВ"};
inline constexpr char newRecord[] = "НОВЫЙ РЕКОРД!";
inline constexpr char runOver[] = "ЗАБЕГ ОКОНЧЕН";
inline constexpr char enterName[] = "ВВЕДИТЕ ИМЯ:";
inline constexpr char nothingEntered[] = "НИЧЕГО НЕ ВВЕДЕНО";
inline constexpr char cursorMark[] = "-";
inline constexpr char credit[] = "© 2026 ZOMPLET TEAM";
inline constexpr char caption[] = "СЕКРЕТНАЯ ЛОКАЦИЯ";
inline constexpr char latinRow[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr char cyrillicRow[] = "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
inline constexpr char signRow[] = "0123456789 !?\"#*.,-:[]<>wasd© ";
inline constexpr char exitHint[] = "ДЛЯ ВЫХОДА ЖМИ ENTER";
inline constexpr char congratulation[] = "ПОЗДРАВЛЯЮ С НАХОЖДЕНИЕМ СЕКРЕТА!!!";
inline constexpr const char* controlsLabels[4] = {"ПРЫЖОК", "ВЛЕВО", "ВНИЗ", "ВПРАВО"};
inline constexpr char pressNewKey[] = "ВВЕДИТЕ НОВУЮ КЛАВИШУ";
inline constexpr char keysIncomplete[] = "НЕ ВСЕ КЛАВИШИ ЗАДАНЫ";
inline constexpr char emptySlot[] = "*";
// Over the bar that fills while a replay goes through the passes before the run it shows.
inline constexpr char preparingReplay[] = "ПОДГОТОВКА ПОВТОРА";

// clang-format off
inline constexpr const char* allGameTexts[] = {
    pauseTitle, pauseContinue, pauseExit, scoreLabel, timeLabel, timeOver,
    menuItems[0], menuItems[1], menuItems[2], menuItems[3], menuItems[4], menuItems[5],
    musicLabel, soundLabel, fullscreenLabel, back, on, off,
    help[0], help[1], help[2], help[3], help[4], help[5], help[6], help[7], help[8], help[9], help[10], help[11],
    newRecord, runOver, enterName, nothingEntered, cursorMark, credit,
    caption, latinRow, cyrillicRow, signRow, exitHint, congratulation,
    controlsLabels[0], controlsLabels[1], controlsLabels[2], controlsLabels[3],
    pressNewKey, keysIncomplete, emptySlot, preparingReplay};
// clang-format on

}  // namespace text
