// The touch controls: a d-pad and two buttons, the south button (A) and
// Start, which the page's platform layer (web/PagePad.cpp) reports to the
// game as its gamepad. They show where the device has a touch screen and no
// key has been pressed, go when a key is pressed and come back at the next
// touch. Each finger holds what it came down on; the d-pad follows its
// finger, so one thumb walks while the other jumps.
'use strict';

var touchPad = (() => {
  // The game's pad controls as bits: up, down, left, right, south, Start.
  const up = 1, down = 2, left = 4, right = 8, south = 16, start = 32;

  const style = document.createElement('style');
  style.textContent = `
    #touch { display: none; }
    body.touch #touch { display: block; }
    #touch div {
      position: fixed; z-index: 1; box-sizing: border-box; opacity: 0.5; touch-action: none;
      user-select: none; -webkit-user-select: none; color: #000; background: #ccc;
      display: flex; align-items: center; justify-content: center; font: bold 16px sans-serif;
    }
    #touch #dpad {
      background:
        linear-gradient(#ccc, #ccc) center / 34% 100% no-repeat,
        linear-gradient(#ccc, #ccc) center / 100% 34% no-repeat;
    }
    #touch div.held { opacity: 0.8; }
    #touch #south, #touch #start { border-radius: 50%; }`;
  document.head.append(style);
  const layer = document.createElement('div');
  layer.id = 'touch';
  layer.innerHTML = '<div id="dpad"></div><div id="south">A</div><div id="start">СТАРТ</div>';
  document.body.append(layer);
  const [dpad, southButton, startButton] = layer.children;

  const fingers = new Map();  // a touch's identifier: the element it came down on, the controls it holds
  let pressed = 0;            // controls pressed since the game last took them

  function held() {
    let controls = 0;
    for (const finger of fingers.values()) controls |= finger.controls;
    return controls;
  }

  // The d-pad in eight directions, each a sector of 45 degrees around its
  // middle; nothing near the middle.
  function dpadControls(touch) {
    const box = dpad.getBoundingClientRect();
    const dx = touch.clientX - (box.left + box.width / 2), dy = touch.clientY - (box.top + box.height / 2);
    if (Math.hypot(dx, dy) < box.width * 0.12) return 0;
    const sector = (Math.round(Math.atan2(dy, dx) / (Math.PI / 4)) + 8) % 8;
    return [right, right | down, down, down | left, left, left | up, up, up | right][sector];
  }

  function controlsUnder(touch, element) {
    if (element === dpad) return dpadControls(touch);
    if (element === southButton) return south;
    if (element === startButton) return start;
    return undefined;
  }

  function showHeld() {
    const controls = held();
    dpad.classList.toggle('held', (controls & (up | down | left | right)) !== 0);
    southButton.classList.toggle('held', (controls & south) !== 0);
    startButton.classList.toggle('held', (controls & start) !== 0);
  }

  function touchBegins(event) {
    show(true);
    for (const touch of event.changedTouches) {
      const controls = controlsUnder(touch, touch.target);
      if (controls === undefined) continue;
      event.preventDefault();  // no mouse events, no zoom, no scrolling
      fingers.set(touch.identifier, { element: touch.target, controls });
      pressed |= controls;
    }
    changed();
  }

  function touchMoves(event) {
    for (const touch of event.changedTouches) {
      const finger = fingers.get(touch.identifier);
      if (!finger) continue;
      event.preventDefault();
      if (finger.element === dpad) {
        finger.controls = dpadControls(touch);
        pressed |= finger.controls;
      }
    }
    changed();
  }

  function touchEnds(event) {
    for (const touch of event.changedTouches) {
      if (fingers.delete(touch.identifier)) event.preventDefault();
    }
    changed();
  }

  // What the fingers hold is shown, and a game waiting for an event woken.
  function changed() {
    showHeld();
    pad.onChange?.();
  }

  addEventListener('touchstart', touchBegins, { passive: false });
  addEventListener('touchmove', touchMoves, { passive: false });
  addEventListener('touchend', touchEnds, { passive: false });
  addEventListener('touchcancel', touchEnds, { passive: false });
  addEventListener('keydown', () => show(false));

  function show(on) {
    if (document.body.classList.contains('touch') === on) return;
    document.body.classList.toggle('touch', on);
    if (!on) fingers.clear();
    showHeld();
    pad.onShownChange?.();
  }

  // Outside the game's picture where the window leaves room beside it (a
  // phone held sideways) or below it (held upright), over its lower corners
  // otherwise; large enough for thumbs either way.
  function place(game) {
    const thumb = 120, margin = 12;
    const beside = game.x, below = innerHeight - game.y - game.height;
    let size, padArea, buttonArea;
    if (beside >= thumb + 2 * margin) {
      size = Math.min(beside - 2 * margin, 200, innerHeight * 0.6);
      padArea = { x: 0, y: 0, width: beside, height: innerHeight };
      buttonArea = { x: innerWidth - beside, y: 0, width: beside, height: innerHeight };
    } else if (below >= thumb + 2 * margin) {
      size = Math.min(below - 2 * margin, 200, innerWidth / 2 - 2 * margin);
      padArea = { x: 0, y: innerHeight - below, width: innerWidth / 2, height: below };
      buttonArea = { x: innerWidth / 2, y: innerHeight - below, width: innerWidth / 2, height: below };
    } else {
      size = Math.max(thumb, Math.min(200, Math.min(innerWidth, innerHeight) * 0.35));
      const height = size + 2 * margin;
      padArea = { x: 0, y: innerHeight - height, width: size + 2 * margin, height };
      buttonArea = { x: innerWidth - size - 2 * margin, y: innerHeight - height, width: size + 2 * margin, height };
    }
    const put = (element, x, y, width, height) => Object.assign(element.style, {
      left: `${Math.round(x)}px`, top: `${Math.round(y)}px`, width: `${Math.round(width)}px`,
      height: `${Math.round(height)}px`,
    });
    put(dpad, padArea.x + (padArea.width - size) / 2, padArea.y + (padArea.height - size) / 2, size, size);
    // A as large as half the d-pad, low and outward; Start smaller, above it.
    const a = size / 2, s = size * 0.36;
    const middleX = buttonArea.x + buttonArea.width / 2, middleY = buttonArea.y + buttonArea.height / 2;
    put(southButton, middleX - a / 2 + size / 6, middleY - a / 2 + size / 6, a, a);
    put(startButton, middleX - s / 2 - size / 5, middleY - s / 2 - size / 4, s, s);
  }

  const pad = {
    onShownChange: null,
    onChange: null,  // set by a game waiting for an event
    shown: () => document.body.classList.contains('touch'),
    place,
    // The controls held now, and those pressed since the last take.
    look: () => held() | pressed,
    take: () => {
      const controls = held() | pressed;
      pressed = 0;
      return controls;
    },
  };
  if (navigator.maxTouchPoints > 0) show(true);
  return pad;
})();
