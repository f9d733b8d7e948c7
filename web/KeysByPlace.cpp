// Keys by their place on the keyboard where the browser gives no key code.
// The browser's SDL reads only a key event's `keyCode`, which some browsers
// and remote desktops leave at 0 while `code` names the key's place ("KeyD").
// Such an event is given the code a US keyboard sends for that place before
// the SDL hears it; an event with a key code of its own is left as it is, so
// a key is never pressed twice.

#include <emscripten.h>

namespace {

// The body is JavaScript, laid out by hand.
// clang-format off
EM_JS(void, giveKeysTheirPlace, (), {
    const named = {
        Backspace: 8, Tab: 9, Enter: 13, NumpadEnter: 13, ShiftLeft: 16, ShiftRight: 16, ControlLeft: 17,
        ControlRight: 17, AltLeft: 18, AltRight: 18, CapsLock: 20, Escape: 27, Space: 32, PageUp: 33,
        PageDown: 34, End: 35, Home: 36, ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40,
        Insert: 45, Delete: 46, Semicolon: 186, Equal: 187, Comma: 188, Minus: 189, Period: 190, Slash: 191,
        Backquote: 192, BracketLeft: 219, Backslash: 220, BracketRight: 221, Quote: 222,
    };
    const keyCodeOf = code => {
        const letter = /^Key([A-Z])$/.exec(code), digit = /^(Digit|Numpad)([0-9])$/.exec(code);
        if (letter) return letter[1].charCodeAt(0);
        if (digit) return (digit[1] === 'Digit' ? 48 : 96) + Number(digit[2]);
        return named[code] || 0;
    };
    const place = event => {
        const keyCode = event.keyCode ? 0 : keyCodeOf(event.code || "");
        if (!keyCode) return;
        Object.defineProperty(event, 'keyCode', { value: keyCode });
        // The right one of a pair of modifiers is told by the key's location.
        if (/^(Shift|Control|Alt)Right$/.test(event.code)) Object.defineProperty(event, 'location', { value: 2 });
    };
    // Before the browser's SDL, which listens on the document.
    addEventListener('keydown', place, true);
    addEventListener('keyup', place, true);
});
// clang-format on

const bool keysPlaced = (giveKeysTheirPlace(), true);

}  // namespace
