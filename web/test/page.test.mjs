// The game's web page in Debian's chromium, headless: its screens equal the
// desktop's to the pixel, keys start a run, leaving the page pauses it, and
// the saved files outlive a reload. Nothing here is timed: each step waits, with a generous deadline,
// for the page to have shown the passes its keys make.
//
//   node --test page.test.mjs   (PAGE_DIR: the built page, build-web/;
//                                 GAME: the desktop game, build/zomplet)
//
// The sessions kept in tests/replays play in the page as on the desktop: the
// same runs, and the same screens at the passes tests/replays/expected.txt
// names.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchChromium, pageBytes, servePage } from './browserPage.mjs';

const root = path.resolve(fileURLToPath(import.meta.url), '../../..');
const pageDir = path.resolve(process.env.PAGE_DIR ?? path.join(root, 'build-web'));
const game = path.resolve(process.env.GAME ?? path.join(root, 'build/zomplet'));
const deadline = 240_000;  // chromium draws in software here, on a busy machine
const screenshotSeed = 7;  // the seed `make screenshots` draws with
const replayDir = path.join(root, 'tests/replays');

let server, browser, profile, address;

before(async () => {
  // The page, and the kept sessions under /replays/.
  ({ server, address } = await servePage(pageDir, { replays: replayDir }));
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zomplet-chromium-'));
  browser = await launchChromium(profile, deadline);
});

after(async () => {
  await browser?.close();
  server?.close();
  if (profile) fs.rmSync(profile, { recursive: true, force: true });
});

// A page of the game, its first pass shown; `setup` runs in the page, with
// `args`, before the game's own scripts.
async function openGame(context, setup = () => {}, ...args) {
  return openGameIn(await context.newPage(), setup, ...args);
}

// Pages played side by side each in a window of their own: a tab behind
// another is hidden, and a hidden tab gets no display frames, so its run
// makes no passes.
async function openGameBeside(context, setup, ...args) {
  return openGameIn(await context.newPage({ type: 'window' }), setup, ...args);
}

async function openGameIn(page, setup, ...args) {
  await page.setViewport({ width: 1024, height: 700 });
  page.on('pageerror', error => console.error('page:', error.message));
  await page.evaluateOnNewDocument(setup, ...args);
  await page.goto(`${address}?seed=${screenshotSeed}`);
  await passesShown(page, 1);
  return page;
}

async function passesShown(page, count) {
  await page.waitForFunction(n => (window.Module?.passesShown ?? 0) >= n, { timeout: deadline, polling: 50 }, count);
}

async function passesFor(page, count) {
  const shown = await page.evaluate(() => Module.passesShown);
  await passesShown(page, shown + count);
}

// Presses a key and lets it go; the game makes a pass for each.
async function tap(page, key) {
  const shown = await page.evaluate(() => Module.passesShown);
  await page.keyboard.press(key);
  await passesShown(page, shown + 2);
}

async function taps(page, ...keys) {
  for (const key of keys) await tap(page, key);
}

// How many pixels of the canvas differ from the picture in `png`, within
// the rectangle given (the whole screen by default).
async function differingPixels(page, png, [x, y, w, h] = [0, 0, 800, 600]) {
  const source = `data:image/png;base64,${fs.readFileSync(png).toString('base64')}`;
  return page.evaluate(async (source, x, y, w, h) => {
    const image = new Image();
    image.src = source;
    await image.decode();
    const scratch = document.createElement('canvas');
    scratch.width = 800;
    scratch.height = 600;
    const context = scratch.getContext('2d');
    context.drawImage(image, 0, 0);
    const want = context.getImageData(x, y, w, h).data;
    const got = Module.canvas.getContext('2d').getImageData(x, y, w, h).data;
    let differing = 0;
    for (let i = 0; i < want.length; i += 4)
      if (want[i] !== got[i] || want[i + 1] !== got[i + 1] || want[i + 2] !== got[i + 2]) ++differing;
    return differing;
  }, source, x, y, w, h);
}

const docs = name => path.join(root, 'docs', name);

test('the main menu, the help page and the controls screen are the desktop\'s', async () => {
  const context = await browser.createBrowserContext();
  const menu = await openGame(context);
  assert.equal(await differingPixels(menu, docs('main-menu.png')), 0, 'the main menu');
  await taps(menu, 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter');
  assert.equal(await differingPixels(menu, docs('help.png')), 0, 'the help page');
  const controls = await openGame(context);
  await taps(controls, 'ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter');
  assert.equal(await differingPixels(controls, docs('controls.png')), 0, 'the controls screen');
  await context.close();
});

// Where the canvas shows in the window, and how it is drawn there.
async function canvasShown(page) {
  return page.$eval('canvas', canvas => {
    const box = canvas.getBoundingClientRect();
    return { x: box.x, y: box.y, width: box.width, height: box.height, rendering: getComputedStyle(canvas).imageRendering };
  });
}

async function resize(page, viewport) {
  const now = await page.evaluate(() => [innerWidth, innerHeight]);
  if (now[0] === viewport.width && now[1] === viewport.height) return;
  const resized = page.evaluate(() => new Promise(done => addEventListener('resize', done, { once: true })));
  await page.setViewport(viewport);
  await resized;
}

test('the whole game shows in every window: enlarged by whole numbers where it fits, smaller and smoothed where not', async () => {
  const context = await browser.createBrowserContext();
  const page = await openGame(context);  // the hint still stands: no key yet
  for (const [width, height] of [[320, 568], [393, 851], [851, 393], [568, 320], [640, 480], [799, 600], [800, 600],
    [1024, 700], [1280, 720], [1700, 1000], [1700, 1300], [1920, 1080], [2500, 1900], [3840, 2160]]) {
    const where = `in a ${width} x ${height} window`;
    await resize(page, { width, height });
    const shown = await canvasShown(page);
    assert.ok(shown.x >= 0 && shown.y >= 0 && shown.x + shown.width <= width && shown.y + shown.height <= height,
      `${where}: ${JSON.stringify(shown)}`);
    assert.equal(shown.width * 3, shown.height * 4, `${where}: the game's shape`);
    if (width >= 800 && height >= 600) {
      assert.equal(shown.width, 800 * Math.floor(Math.min(width / 800, height / 600)), `${where}: a whole enlargement`);
      assert.equal(shown.rendering, 'pixelated', where);
    } else {
      assert.ok(shown.width > Math.min(width, height * 4 / 3) - 4, `${where}: as large as fits, ${shown.width}`);
      assert.equal(shown.rendering, 'auto', `${where}: smoothed`);
    }
    assert.equal(await page.evaluate(() => document.scrollingElement.scrollHeight), height, `${where}: nothing to scroll`);
  }
  await context.close();
});

// A key as some browsers and remote desktops send it: its place in `code`,
// and a key code or none.
async function sendKey(client, code, keyCode, type = 'both') {
  for (const kind of type === 'both' ? ['rawKeyDown', 'keyUp'] : [type])
    await client.send('Input.dispatchKeyEvent', { type: kind, code, key: code, windowsVirtualKeyCode: keyCode });
}

// Whether the character stands where a run starts it: there is more than
// the day's sky at its place, which it leaves when it walks.
async function atStart(page) {
  return page.evaluate(() => {
    const sky = [92, 148, 252];
    const rgba = Module.canvas.getContext('2d').getImageData(388, 540, 24, 28).data;
    for (let i = 0; i < rgba.length; i += 4)
      if (rgba[i] !== sky[0] || rgba[i + 1] !== sky[1] || rgba[i + 2] !== sky[2]) return true;
    return false;
  });
}

test('a key acts by its place where it has no key code, and once where it has both', async () => {
  const context = await browser.createBrowserContext();
  const usKeyCodes = { ArrowDown: 40, Enter: 13, KeyD: 68 };
  for (const [what, keyCode] of [['no key code', () => 0], ['a key code too', code => usKeyCodes[code]]]) {
    const page = await openGame(context);
    const client = await page.createCDPSession();
    for (const code of ['ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter']) {
      const shown = await page.evaluate(() => Module.passesShown);
      await sendKey(client, code, keyCode(code));
      await passesShown(page, shown + 2);
    }
    assert.equal(await differingPixels(page, docs('controls.png')), 0, `${what}: three steps down, then Enter`);
    await page.close();
  }
  // In a run, D with no key code walks the character away from where it stood.
  const page = await openGame(context);
  const client = await page.createCDPSession();
  await tap(page, 'Enter');
  await passesFor(page, 30);
  assert.ok(await atStart(page), 'the character stands still without a key');
  await sendKey(client, 'KeyD', 0, 'rawKeyDown');
  await passesFor(page, 40);
  await sendKey(client, 'KeyD', 0, 'keyUp');
  assert.ok(!(await atStart(page)), 'the character walked');
  await context.close();
});

// Opens the settings and switches the full screen: Return on its line.
async function switchFullScreen(page) {
  await taps(page, 'ArrowDown', 'ArrowDown', 'Enter', 'ArrowDown', 'ArrowDown', 'Enter');
}

test('the full-screen setting is the browser\'s full screen, asked for at a key or touch; a refusal changes no setting', async () => {
  const context = await browser.createBrowserContext();
  const page = await openGame(context);
  await switchFullScreen(page);
  await page.waitForFunction(() => document.fullscreenElement === document.documentElement, { timeout: deadline });
  await page.waitForFunction(() => (Module.savesStored ?? 0) >= 1, { timeout: deadline, polling: 50 });
  assert.match(await page.evaluate(() => FS.readFile('/saves/settings.txt', { encoding: 'utf8' })), / 1$/);
  // A page opened with the setting on asks too.
  await page.close();
  const opened = await openGame(context);
  await tap(opened, 'ArrowDown');
  await opened.waitForFunction(() => document.fullscreenElement !== null, { timeout: deadline });
  await opened.close();

  // A browser that refuses: the setting still stands, saved as on, and the
  // page asks again when it is next opened.
  const refusing = await context.newPage();
  await refusing.evaluateOnNewDocument(() => {
    window.fullScreenAsked = 0;
    Element.prototype.requestFullscreen = () => {
      ++window.fullScreenAsked;
      return Promise.reject(new TypeError('refused'));
    };
  });
  await refusing.setViewport({ width: 1024, height: 700 });
  await refusing.goto(`${address}?seed=${screenshotSeed}`);
  await passesShown(refusing, 1);
  await tap(refusing, 'ArrowDown');
  assert.equal(await refusing.evaluate(() => window.fullScreenAsked), 1, 'asked when the page opened or at its first key');
  const saves = await refusing.evaluate(() => Module.savesStored ?? 0);
  await taps(refusing, 'ArrowDown', 'Enter', 'ArrowUp');  // the settings, the cursor moved: no change to save
  assert.equal(await refusing.evaluate(() => Module.savesStored ?? 0), saves, 'nothing saved after the refusal');
  assert.match(await refusing.evaluate(() => FS.readFile('/saves/settings.txt', { encoding: 'utf8' })), / 1$/);
  assert.equal(await refusing.evaluate(() => window.fullScreenAsked), 1, 'asked once, not at every key');
  await context.close();
});

// A phone: its screen in CSS pixels, touch, and no keyboard.
const phone = (width, height) => ({ width, height, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });

// A page of the game on a phone held sideways, its first pass shown.
async function openPhone(context, { scriptedFrames = false } = {}) {
  const page = await context.newPage();
  page.on('pageerror', error => console.error('page:', error.message));
  await page.setViewport(phone(851, 393));
  if (scriptedFrames) await page.evaluateOnNewDocument(scriptDisplayFrames);
  await page.goto(`${address}?seed=${screenshotSeed}`);
  await passesShown(page, 1);
  return page;
}

const boxOf = (page, selector) => page.$eval(selector, element => {
  const box = element.getBoundingClientRect();
  return { x: box.x, y: box.y, width: box.width, height: box.height };
});

const overlaps = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

test('on a phone the touch controls stand beside or below the whole game where there is room, over it otherwise', async () => {
  const context = await browser.createBrowserContext();
  const page = await openPhone(context);
  for (const [width, height, outside] of [[851, 393, true], [393, 851, true], [320, 568, true], [1280, 800, true],
    [568, 320, false], [600, 500, false]]) {
    const where = `on a ${width} x ${height} screen`;
    await resize(page, phone(width, height));
    const game = await canvasShown(page);
    assert.ok(game.x >= 0 && game.y >= 0 && game.x + game.width <= width && game.y + game.height <= height, where);
    if (height > width) assert.equal(game.y, 0, `${where}: the game at the top, the controls below`);
    for (const control of ['#dpad', '#south', '#start']) {
      const box = await boxOf(page, control);
      assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= width && box.y + box.height <= height,
        `${where}: ${control} on the screen`);
      assert.equal(overlaps(box, game), !outside, `${where}: ${control} ${outside ? 'outside' : 'over'} the game`);
    }
    assert.ok((await boxOf(page, '#dpad')).width >= 120, `${where}: a d-pad for a thumb`);
    assert.ok((await boxOf(page, '#south')).width >= 56, `${where}: a button for a thumb`);
  }
  // A key hides them, the next touch brings them back.
  const visible = () => page.$eval('#dpad', element => element.getClientRects().length > 0);
  await tap(page, 'ArrowDown');
  assert.equal(await visible(), false, 'gone at a key');
  await page.touchscreen.tap(5, 5);
  assert.equal(await visible(), true, 'back at a touch');
  await context.close();
});

test('each finger holds what it came down on: one thumb walks while the other jumps, and lifts alone', async () => {
  const context = await browser.createBrowserContext();
  const page = await openPhone(context);
  // What the game would take after each change of fingers: the d-pad's
  // right and left are 8 and 4, the south button 16.
  const taken = await page.evaluate(() => {
    const dpad = document.getElementById('dpad'), south = document.getElementById('south');
    const finger = (identifier, target, side = 0) => {
      const box = target.getBoundingClientRect();
      return new Touch({ identifier, target, clientX: box.x + box.width * (0.5 + 0.35 * side), clientY: box.y + box.height / 2 });
    };
    const send = (kind, ...changed) => changed[0].target.dispatchEvent(
      new TouchEvent(kind, { changedTouches: changed, bubbles: true, cancelable: true }));
    const steps = [];
    const walking = finger(1, dpad, 1), jumping = finger(2, south);
    send('touchstart', walking);
    send('touchstart', jumping);
    steps.push(touchPad.take());
    send('touchend', jumping);
    steps.push(touchPad.take());
    send('touchmove', finger(1, dpad, -1));
    steps.push(touchPad.take());
    send('touchend', walking);
    steps.push(touchPad.take());
    // A tap between two takes is held for one.
    send('touchstart', jumping);
    send('touchend', jumping);
    steps.push(touchPad.take(), touchPad.take());
    return steps;
  });
  assert.deepEqual(taken, [8 | 16, 8, 4, 0, 16, 0]);
  await context.close();
});

test('a gamepad the browser knows is the game\'s pad: its d-pad chooses, its Start acts', async () => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => {
    // A common pad in the layout browsers give it: 12 to 15 the d-pad, 9 Start.
    window.fakePad = { connected: true, mapping: 'standard', axes: [0, 0, 0, 0],
      buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })) };
    Object.defineProperty(Navigator.prototype, 'getGamepads', { value: () => [fakePad], configurable: true });
  });
  await page.setViewport({ width: 1024, height: 700 });
  await page.goto(`${address}?seed=${screenshotSeed}`);
  await passesShown(page, 1);
  const down = 13, start = 9;
  for (const button of [down, down, down, start]) {
    const shown = await page.evaluate(() => Module.passesShown);
    await page.evaluate(button => { fakePad.buttons[button].pressed = true; }, button);
    await passesShown(page, shown + 1);
    await page.evaluate(button => { fakePad.buttons[button].pressed = false; }, button);
    await passesShown(page, shown + 2);
  }
  assert.equal(await differingPixels(page, docs('controls.png')), 0, 'three steps down, then Start');
  await context.close();
});

// Fingers on the touch controls, through the DevTools protocol's touch
// events: `hold` keeps each of the controls named ('up', 'down', 'left',
// 'right' on the d-pad, 'south', 'start') under a finger of its own and lifts
// the others; `tap` touches one, lets go, and waits for the game to have
// seen both. The protocol lifts fingers only all at once: those that stay
// are put down again at once. `playUntil(pass)` has the game show that pass.
async function touchDriver(page, playUntil) {
  const client = await page.createCDPSession();
  const fingerIds = ['up', 'down', 'left', 'right', 'south', 'start'];
  let down = [];
  async function hold(...controls) {
    if (down.some(control => !controls.includes(control))) {
      await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      down = [];
    }
    if (controls.length === 0) return;
    const points = [];
    for (const control of controls) {
      const onDpad = fingerIds.indexOf(control) < 4;
      const box = await boxOf(page, onDpad ? '#dpad' : `#${control}`);
      const [dx, dy] = { up: [0, -1], down: [0, 1], left: [-1, 0], right: [1, 0] }[control] ?? [0, 0];
      points.push({ x: box.x + box.width * (0.5 + 0.35 * dx), y: box.y + box.height * (0.5 + 0.35 * dy),
        id: fingerIds.indexOf(control) });
    }
    await client.send('Input.dispatchTouchEvent', { type: down.length ? 'touchMove' : 'touchStart', touchPoints: points });
    down = controls;
  }
  async function tap(control) {
    const shown = await page.evaluate(() => Module.passesShown);
    await hold(control);
    await playUntil(shown + 1);
    await hold();
    await playUntil(shown + 2);
  }
  return { hold, tap };
}

// In a run's frame: the character's left edge, found by its feet's earth
// colour above the ground, and the bonus item's top-left corner, found by
// the colours only bonus items and the character wear, away from the
// character; none while no item shows.
function findCharacterAndItem() {
  const top = 340, rows = 228;
  const rgba = Module.canvas.getContext('2d').getImageData(0, top, 800, rows).data;
  const colourAt = (x, y) => rgba[4 * (y * 800 + x)] << 16 | rgba[4 * (y * 800 + x) + 1] << 8 | rgba[4 * (y * 800 + x) + 2];
  const feet = 0x5c341c, itemColours = [0xdc342c, 0xf48c24, 0xf88498, 0xfcdc44];
  let character = 800, item = null;
  for (let y = 0; y < rows; ++y)
    for (let x = 0; x < 800; ++x) if (colourAt(x, y) === feet) character = Math.min(character, x - 2);
  for (let y = 0; y < rows && !item; ++y)
    for (let x = 0; x < 800 && !item; ++x)
      if ((x < character - 4 || x > character + 52) && itemColours.includes(colourAt(x, y))) item = { x, y: y + top };
  return { character, item };
}

test('on a phone touch alone plays a run and names its record, and the session verifies on the desktop', async () => {
  const context = await browser.createBrowserContext();
  const page = await openPhone(context, { scriptedFrames: true });
  // The lowest records, so that the run's score makes one.
  await storeRecordsTable(page, 'AAAAA 0 BBBBB 0 CCCCC 0 DDDDD 0 EEEEE 0');
  await page.reload();
  await passesShown(page, 1);
  // What the game's pad read, pass by pass.
  await page.evaluate(() => {
    const take = touchPad.take;
    window.padTaken = new Set();
    touchPad.take = () => {
      const controls = take();
      padTaken.add(controls);
      return controls;
    };
  });
  // The display's frames come on the test's word, so that the run is the
  // same at any speed of the machine.
  const playUntil = async (pass, what = `pass ${pass} shown`) =>
    assert.ok(await page.evaluate(pass => playPasses(pass), pass) >= pass, what);
  const play = async (count, what) => playUntil(await page.evaluate(() => Module.passesShown) + count, what);
  const touch = await touchDriver(page, playUntil);

  await touch.tap('start');  // "НОВАЯ ИГРА"
  assert.equal(await differingPixels(page, docs('run.png'), [40, 20, 64, 16]), 0, 'a run started');
  assert.ok(await atStart(page));
  await touch.hold('right');
  await play(30);
  await touch.hold('right', 'south');  // walks and jumps at once
  await play(30);
  await touch.hold();
  assert.ok(!(await atStart(page)), 'the character walked');
  assert.ok(await page.evaluate(() => padTaken.has(8 | 16)), 'right and the south button held together');

  await touch.tap('start');
  await play(5);
  const paused = await page.evaluate(() => Module.canvas.toDataURL());
  await play(20);
  assert.equal(await page.evaluate(() => Module.canvas.toDataURL()), paused, 'paused');
  await touch.tap('south');  // "ПРОДОЛЖИТЬ"
  await play(5);
  assert.notEqual(await page.evaluate(() => Module.canvas.toDataURL()), paused, 'resumed');

  // After the bonus items until the time is up: toward each, and the jump
  // held while beneath it (a held jump rises to its top, and the ground lets
  // it rise again), so that every item in reach is taken within one rise.
  const newRecord = async () => (await differingPixels(page, docs('name-entry.png'), [318, 286, 208, 20])) === 0;
  for (let step = 0; !(await newRecord()); ++step) {
    assert.ok(step < 1000, 'the run ends with a new record');
    const { character, item } = await page.evaluate(findCharacterAndItem);
    const toward = item && item.x + 8 < character - 4 ? ['left'] : item && item.x + 8 > character + 20 ? ['right'] : [];
    const jump = item && item.y < 540 && Math.abs(item.x - character) < 40 ? ['south'] : [];
    await touch.hold(...toward, ...jump);
    await play(8, 'the run ends with a new record');
  }
  await touch.hold();
  await play(2);  // let go, as the name entry wants before the pad types
  // "AB" typed on the pad: A, the next character, B, then the south button.
  for (const control of ['right', 'up', 'right', 'south']) await touch.tap(control);
  await page.waitForFunction(() => /^AB +[1-9]/.test(FS.readFile('/saves/records.txt', { encoding: 'utf8' })),
    { timeout: deadline, polling: 50 });
  const records = await page.evaluate(() => FS.readFile('/saves/records.txt', { encoding: 'utf8' }));
  const score = Number(/^AB +(\d+)/.exec(records)[1]);

  for (const control of ['down', 'down', 'down', 'down', 'down']) await touch.tap(control);
  await touch.hold('south');  // "ВЫХОД": the game ends on it
  await page.waitForFunction(() => window.Module?.gameOver !== undefined, { timeout: deadline, polling: 50 });
  const replay = await page.evaluate(() => [...FS.readFile('/saves/replays/last.rep')]);
  const file = path.join(profile, 'touch-session.rep');
  fs.writeFileSync(file, Buffer.from(replay));
  const verified = spawnSync(game, ['--verify', file], { cwd: root, encoding: 'utf8' });
  assert.equal(verified.status, 0, verified.stdout + verified.stderr);
  assert.match(verified.stdout, new RegExp(`^run 1: score ${score}, `, 'm'), 'the same score on the desktop');
  await context.close();
});

test('Return on the main menu starts a run that goes on by itself', async () => {
  const context = await browser.createBrowserContext();
  const page = await openGame(context);
  await tap(page, 'Enter');
  // The score's and the time's labels stand where the desktop's run shows them...
  assert.equal(await differingPixels(page, docs('run.png'), [40, 20, 64, 16]), 0, 'the score label');
  assert.equal(await differingPixels(page, docs('run.png'), [680, 20, 80, 16]), 0, 'the time label');
  // ...and the run's passes go on with no key pressed.
  const shown = await page.evaluate(() => Module.passesShown);
  await passesShown(page, shown + 30);
  await context.close();
});

// Display frames on the test's word, at the times it gives: a stand-in for
// requestAnimationFrame, so that displays of any rate can be scripted.
function scriptDisplayFrames() {
  const asked = new Map();
  const browserFrame = window.requestAnimationFrame.bind(window);
  const setTimer = window.setTimeout.bind(window);
  let nextId = 1, frameAsked, next = new Promise(done => frameAsked = done), timersSet = 0;
  window.requestAnimationFrame = callback => {
    asked.set(nextId, callback);
    frameAsked();
    return nextId++;
  };
  window.cancelAnimationFrame = id => asked.delete(id);
  window.setTimeout = (...timer) => {
    ++timersSet;
    return setTimer(...timer);
  };
  // The frames and timers the page asks for over `count` of the browser's
  // own display frames.
  window.askedOver = async count => {
    const [frames, timers] = [nextId, timersSet];
    for (let frame = 0; frame < count; ++frame) await new Promise(browserFrame);
    return { frames: nextId - frames, timers: timersSet - timers };
  };
  // Shows `count` frames `hz` times a second from `start` (ms), each once
  // the game has asked for it; returns the most passes a frame made.
  window.showFrames = async (hz, count, start) => {
    let most = 0;
    for (let frame = 1; frame <= count; ++frame) {
      await next;
      next = new Promise(done => frameAsked = done);
      const before = Module.passesShown;
      const callbacks = [...asked.values()];
      asked.clear();
      for (const callback of callbacks) callback(start + frame * 1000 / hz);
      await next;  // the frame's passes made
      most = Math.max(most, Module.passesShown - before);
      next = Promise.resolve();
    }
    return most;
  };
  // Plays passes at the desktop's pace until the game has shown pass
  // `until`: a display frame every 16 ms, each with its one pass, given only
  // once the game has asked for it, so that nothing moves while the test
  // looks. A menu waiting for an event (the page's wait stands in for the
  // queue's push) asks for no frames: the player's input wakes it, and
  // without one this ends early. Resolves to the passes shown by then.
  let frameTime = 0;
  window.playPasses = async until => {
    while (Module.passesShown < until && (asked.size || !Object.hasOwn(SDL.events, 'push'))) {
      const callbacks = [...asked.values()];
      asked.clear();
      if (callbacks.length) frameTime += 16;
      for (const callback of callbacks) callback(frameTime);
      await new Promise(done => setTimer(done));
    }
    return Module.passesShown;
  };
}

test('a run makes the desktop\'s 62.5 passes a second on displays of any rate, at most two a frame, and a menu waits for its key', async () => {
  const context = await browser.createBrowserContext();
  for (const hz of [60, 75, 120, 144]) {
    const page = await context.newPage();
    await page.evaluateOnNewDocument(scriptDisplayFrames);
    await page.goto(`${address}?seed=${screenshotSeed}`);
    await passesShown(page, 1);
    // The main menu waits for a key without asking for anything.
    assert.deepEqual(await page.evaluate(() => askedOver(30)), { frames: 0, timers: 0 }, `the menu at ${hz} Hz`);
    await page.keyboard.press('Enter');  // the run's first frame; the rest wait for display frames
    await passesShown(page, 2);
    const { passes, most } = await page.evaluate(async hz => {
      const before = Module.passesShown;
      const most = await showFrames(hz, 60 * hz, performance.now());
      return { passes: Module.passesShown - before, most };
    }, hz);
    assert.ok(Math.abs(passes - 3750) <= 37.5, `${passes} passes in a minute at ${hz} Hz`);
    assert.ok(most <= 2, `${most} passes in a frame at ${hz} Hz`);
    await page.close();
  }
  await context.close();
});

test('a window that loses the focus, or a hidden tab, pauses the run', async () => {
  const context = await browser.createBrowserContext();
  const leavings = {
    'the window loses the focus': () => dispatchEvent(new Event('blur')),
    'the tab is hidden': () => {
      Object.defineProperty(document, 'hidden', { value: true });
      document.dispatchEvent(new Event('visibilitychange'));
    },
  };
  for (const [what, leave] of Object.entries(leavings)) {
    const page = await openGame(context);
    await tap(page, 'Enter');
    await page.evaluate(leave);
    const shown = await page.evaluate(() => Module.passesShown);
    await passesShown(page, shown + 5);
    const paused = await page.evaluate(() => Module.canvas.toDataURL());
    await passesShown(page, shown + 30);
    // The pause shows on black and stands still while the passes go on.
    assert.equal(await page.evaluate(() => Module.canvas.toDataURL()), paused, what);
    const corner = await page.evaluate(() => [...Module.canvas.getContext('2d').getImageData(0, 0, 1, 1).data]);
    assert.deepEqual(corner, [0, 0, 0, 255], what);
    await page.close();
  }
  await context.close();
});

test('a changed setting is saved at once and outlives a reload', async () => {
  const context = await browser.createBrowserContext();
  const page = await openGame(context);
  await taps(page, 'ArrowDown', 'ArrowDown', 'Enter', 'ArrowRight');
  await page.waitForFunction(() => (Module.savesStored ?? 0) >= 1, { timeout: deadline, polling: 50 });
  const settingsShown = await page.evaluate(() => Module.canvas.toDataURL());
  const saved = await page.evaluate(() => FS.readFile('/saves/settings.txt', { encoding: 'utf8' }));
  assert.notEqual(saved, '25 10 0', 'the music volume went up');
  await page.reload();
  await passesShown(page, 1);
  assert.equal(await page.evaluate(() => FS.readFile('/saves/settings.txt', { encoding: 'utf8' })), saved);
  await taps(page, 'ArrowDown', 'ArrowDown', 'Enter');
  assert.equal(await page.evaluate(() => Module.canvas.toDataURL()), settingsShown, 'the settings screen as left');
  await context.close();
});

test('"ВЫХОД" ends the game with its files and its replay stored, and the page offers another', async () => {
  const context = await browser.createBrowserContext();
  const page = await openGame(context);
  await taps(page, 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown');
  await page.keyboard.press('Enter');  // the game ends on it: no further pass to wait for
  await page.waitForFunction(() => window.Module?.gameOver !== undefined, { timeout: deadline, polling: 50 });
  assert.equal(await page.evaluate(() => Module.gameOver), 0);
  assert.match(await page.$eval('#hint', hint => hint.textContent), /Enter/);
  await Promise.all([page.waitForNavigation({ timeout: deadline }), page.keyboard.press('Enter')]);  // plays again
  await passesShown(page, 1);
  const kept = await page.evaluate(() => [FS.readdir('/saves').sort(), FS.readdir('/saves/replays')]);
  assert.deepEqual(kept[0], ['.', '..', 'controls.txt', 'records.txt', 'replays', 'settings.txt']);
  assert.ok(kept[1].includes('last.rep'), 'the session kept as last.rep');
  await context.close();
});

// A tune's length in samples and where its first sound starts: the first
// sample louder than 1000 of 32768.
const loudness = 1000 / 32768;

function wavShape(file) {
  const bytes = fs.readFileSync(file);
  const data = bytes.indexOf('data', 12) + 8;
  const samples = new Int16Array(bytes.buffer.slice(bytes.byteOffset + data, bytes.byteOffset + bytes.length));
  return { length: samples.length, onset: samples.findIndex(sample => Math.abs(sample / 32768) > loudness) };
}

test('the page loads at most 1.5 MB, to reach a phone on a slow network', () => {
  const { total, sizes } = pageBytes(pageDir);
  assert.ok(total <= 1.5e6, JSON.stringify(sizes));
});

test('the tunes come in Ogg Vorbis, their lengths and onsets those of the desktop\'s WAV files', async () => {
  const context = await browser.createBrowserContext();
  const page = await openGame(context);
  for (const tune of ['main', 'worldclear', 'gameover']) {
    const decoded = await page.evaluate(async (tune, loudness) => {
      const bytes = FS.readFile(`data/audio/${tune}.ogg`);
      const sound = await new OfflineAudioContext(1, 1, 22050).decodeAudioData(bytes.slice().buffer);
      const samples = sound.getChannelData(0);
      return { length: samples.length, onset: samples.findIndex(sample => Math.abs(sample) > loudness) };
    }, tune, loudness);
    const desktop = wavShape(path.join(root, 'data/audio', `${tune}.wav`));
    assert.equal(decoded.length, desktop.length, `${tune}: its length`);
    assert.ok(Math.abs(decoded.onset - desktop.onset) <= 1, `${tune}: its onset at ${decoded.onset}, not ${desktop.onset}`);
  }
  assert.equal(await page.evaluate(() => FS.analyzePath('data/audio/main.wav').exists), false, 'no WAV beside it');
  await context.close();
});

// The saved files as the browser's IndexedDB holds them for the page, each
// as its bytes; opened after the game made its store.
async function storedFiles(page) {
  const files = await page.evaluate(() => new Promise((done, failed) => {
    const request = indexedDB.open('/saves', 21);
    request.onerror = () => failed(request.error);
    request.onsuccess = () => {
      const db = request.result;
      const store = db.transaction('FILE_DATA').objectStore('FILE_DATA');
      const keys = store.getAllKeys();
      const values = store.getAll();
      values.onsuccess = () => {
        const files = {};
        keys.result.forEach((key, i) => {
          if (values.result[i]?.contents) files[key] = [...values.result[i].contents];
        });
        db.close();
        done(files);
      };
    };
  }));
  return Object.fromEntries(Object.entries(files).map(([key, bytes]) => [key, Buffer.from(bytes)]));
}

// Puts `text` in the store as the records table, before the game opens it.
async function storeRecordsTable(page, text) {
  await page.evaluate(text => new Promise(done => {
    const request = indexedDB.open('/saves', 21);
    request.onsuccess = () => {
      const transaction = request.result.transaction('FILE_DATA', 'readwrite');
      transaction.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 0o100644,
        contents: new TextEncoder().encode(text) }, '/saves/records.txt');
      transaction.oncomplete = () => { request.result.close(); done(); };
    };
  }), text);
}

const savesLine = page => page.$eval('#saves', line => line.textContent);

async function savesLineShows(page, pattern) {
  await page.waitForFunction(source => new RegExp(source).test(document.getElementById('saves').textContent),
    { timeout: deadline, polling: 50 }, pattern.source);
}

// Ends the game through "ВЫХОД"; the page's end text.
async function quitGame(page) {
  await taps(page, 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.Module?.gameOver !== undefined, { timeout: deadline, polling: 50 });
  return page.$eval('#hint', hint => hint.textContent);
}

test('without the browser\'s store the game plays with its files in memory and says they are not kept', async () => {
  const withoutStore = {
    'no IndexedDB': () => Object.defineProperty(window, 'indexedDB', { value: undefined }),
    'IndexedDB refused': () => {
      IDBFactory.prototype.open = function () {
        const request = {};
        setTimeout(() => request.onerror?.(new Event('error')));
        return request;
      };
    },
    'IndexedDB silent': () => { IDBFactory.prototype.open = () => ({}); },
  };
  for (const [what, setup] of Object.entries(withoutStore)) {
    const context = await browser.createBrowserContext();
    const page = await openGame(context, setup);
    assert.equal(await differingPixels(page, docs('main-menu.png')), 0, `${what}: the main menu`);
    assert.match(await savesLine(page), /не сохранятся/, `${what}: the warning`);
    await taps(page, 'ArrowDown', 'ArrowDown', 'Enter', 'ArrowRight');  // a setting changed, in memory
    assert.equal(await page.evaluate(() => FS.readFile('/saves/settings.txt', { encoding: 'utf8' })), '30 10 0', what);
    await taps(page, 'ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter');  // back to the main menu
    const ending = await quitGame(page);
    assert.doesNotMatch(ending, /всё сохранено/, `${what}: the end text`);
    assert.equal(await page.evaluate(() => Module.gameOver), 1, what);
    const run = await openGame(context, setup);
    await tap(run, 'Enter');
    const shown = await run.evaluate(() => Module.passesShown);
    await passesShown(run, shown + 30);
    assert.match(await savesLine(run), /не сохранятся/, `${what}: the warning in a run`);
    await context.close();
  }
});

test('a store that fails leaves the game going, is shown, and the next store that succeeds clears it', async () => {
  const context = await browser.createBrowserContext();
  const page = await openGame(context);
  const devtools = await page.createCDPSession();
  const origin = new URL(address).origin;
  await taps(page, 'ArrowDown', 'ArrowDown', 'Enter');
  await devtools.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 });
  await tap(page, 'ArrowRight');
  await savesLineShows(page, /не сохранилось/);
  await taps(page, 'ArrowRight', 'ArrowRight');  // the passes go on
  await devtools.send('Storage.overrideQuotaForOrigin', { origin });
  const stored = await page.evaluate(() => Module.savesStored ?? 0);
  await tap(page, 'ArrowRight');
  await page.waitForFunction(n => (Module.savesStored ?? 0) > n, { timeout: deadline, polling: 50 }, stored);
  assert.equal(await savesLine(page), '');
  const settings = await page.evaluate(() => FS.readFile('/saves/settings.txt', { encoding: 'utf8' }));
  assert.equal(settings, '45 10 0');
  assert.equal((await storedFiles(page))['/saves/settings.txt'].toString(), settings);
  await taps(page, 'ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter');
  assert.match(await quitGame(page), /всё сохранено/);
  await context.close();
});

test('a changed setting costs one store, in one transaction', async () => {
  const context = await browser.createBrowserContext();
  const page = await openGame(context, () => {
    window.storesWritten = 0;
    const transaction = IDBDatabase.prototype.transaction;
    IDBDatabase.prototype.transaction = function (stores, mode, ...rest) {
      if (mode === 'readwrite') ++window.storesWritten;
      return transaction.call(this, stores, mode, ...rest);
    };
  });
  await taps(page, 'ArrowDown', 'ArrowDown', 'Enter');
  assert.equal(await page.evaluate(() => window.storesWritten), 0, 'nothing changed, nothing stored');
  await tap(page, 'ArrowRight');
  await page.waitForFunction(() => (Module.savesStored ?? 0) >= 1, { timeout: deadline, polling: 50 });
  await taps(page, 'ArrowUp', 'ArrowUp');  // passes that change nothing store nothing
  assert.equal(await page.evaluate(() => window.storesWritten), 1);
  await context.close();
});

// The records row a replay names: after the magic, the format and the
// game's version, a flag, the name's length, the name and the score.
function replayClaim(bytes) {
  const at = 8 + 2 + 1 + bytes[10];
  if (!bytes[at]) return 'none';
  const length = bytes[at + 1];
  return `${bytes.toString('latin1', at + 2, at + 2 + length)} ${bytes.readUInt16LE(at + 2 + length)}`;
}

// A run played by keys pressed at fixed passes, each dispatched right after
// a pass so that the next one reads it: the same run every time. Return
// starts it; the jump key is held and the player goes right and left across
// the screen, which takes some bonus items over the run's 90 seconds.
// `withoutLocks`: a browser without the Web Locks API.
function playFixedRun(withoutLocks) {
  if (withoutLocks) Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined });
  const keys = { Enter: 13, w: 87, a: 65, d: 68 };
  // The main menu waits for keys: its first pass is the last one without them.
  const plan = new Map([[1, [['keydown', 'Enter']]], [2, [['keyup', 'Enter']]], [10, [['keydown', 'w']]]]);
  for (let pass = 10, right = true; pass < 4400; pass += 150, right = !right)
    plan.set(pass + 1, [['keyup', right ? 'a' : 'd'], ['keydown', right ? 'd' : 'a']]);
  plan.get(11).shift();
  // Let go before the clock runs out (at pass 4502), so that the name typed is the test's.
  plan.set(4400, [['keyup', 'w'], ['keyup', 'a'], ['keyup', 'd']]);
  window.Module = {
    onPassShown: pass => {
      for (const [type, key] of plan.get(pass) ?? []) {
        const event = new KeyboardEvent(type, { key, bubbles: true, cancelable: true });
        Object.defineProperty(event, 'keyCode', { get: () => keys[key] });
        document.dispatchEvent(event);
      }
    },
  };
}

const anyPointBeats = 'V 0 W 0 X 0 Y 0 Z 0';

// Waits through the fixed run to its name entry, types `name` and enters it.
async function enterRecord(tab, name) {
  for (let pass = 1000; pass <= 5000; pass += 1000) await passesShown(tab, Math.min(pass, 4720));
  await taps(tab, name, 'Enter');
}

test('two tabs each make a record: both are stored, each with its replay, as soon as it is made', async () => {
  const context = await browser.createBrowserContext();
  const first = await openGame(context);
  await storeRecordsTable(first, anyPointBeats);
  await first.close();
  // One tab takes the lock across tabs, the other has none and relies on the
  // store's version alone.
  const tabs = await Promise.all(['q', 'r'].map(async name => {
    const tab = await openGameBeside(context, playFixedRun, name === 'r');
    assert.equal(await tab.evaluate(() => navigator.locks === undefined), name === 'r');
    return { tab, name };
  }));
  await Promise.all(tabs.map(async ({ tab, name }) => {
    await enterRecord(tab, name);
    await tab.waitForFunction(() => (Module.savesStored ?? 0) >= 1, { timeout: deadline, polling: 50 });
  }));
  const score = await tabs[0].tab.evaluate(() => FS.readFile('/saves/records.txt', { encoding: 'utf8' }).split(/ +/)[1]);
  for (const { tab } of tabs) await tab.close();  // closed, never ended through "ВЫХОД"
  const third = await openGame(context);
  const records = await third.evaluate(() => FS.readFile('/saves/records.txt', { encoding: 'utf8' }));
  assert.notEqual(score, '0', 'the run took some points');
  // The two records in the order they were stored, an equal score not
  // beating the one stored first.
  const rows = records.split(/ +/);
  assert.deepEqual([rows[0], rows[2]].sort(), ['Q', 'R']);
  assert.deepEqual(rows, [rows[0], score, rows[2], score, 'V', '0', 'W', '0', 'X', '0']);
  const stored = await storedFiles(third);
  const replays = Object.keys(stored).filter(key => /^\/saves\/replays\/.*\.rep$/.test(key)).sort();
  assert.deepEqual(replays, ['/saves/replays/record-1.rep', '/saves/replays/record-2.rep']);
  assert.deepEqual(replays.map(key => replayClaim(stored[key])), [`${rows[0]} ${score}`, `${rows[2]} ${score}`],
    'each row\'s own replay');
  const proofs = stored['/saves/replays/proofs.txt'].toString().match(new RegExp(`^[0-9a-f]{32} ${score}$`, 'gm'));
  assert.equal(proofs?.length, 2, 'what each run scored, kept by the tab that stored after the other');
  await context.close();
});

// What the desktop game's --verify, content with it, says of the stored record replay `name`,
// laid out with the stored table as in a saved files' folder.
function verifiedOnDesktop(stored, name) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'zomplet-stored-'));
  try {
    fs.mkdirSync(path.join(folder, 'replays'));
    for (const file of ['records.txt', `replays/${name}`])
      fs.writeFileSync(path.join(folder, file), stored[`/saves/${file}`]);
    const verified = spawnSync(game, ['--verify', path.join(folder, 'replays', name)], { cwd: root, encoding: 'utf8' });
    assert.equal(verified.status, 0, verified.stdout + verified.stderr);
    return verified.stdout;
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

test('a record made while the store fails stays with the tab, and the next store keeps it with its replay', async () => {
  const context = await browser.createBrowserContext();
  const first = await openGame(context);
  await storeRecordsTable(first, anyPointBeats);
  await first.close();
  const tab = await openGame(context, playFixedRun, false);
  const devtools = await tab.createCDPSession();
  const origin = new URL(address).origin;
  await passesShown(tab, 4720);  // the name entry
  await devtools.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 });
  await taps(tab, 'q', 'Enter');
  await savesLineShows(tab, /не сохранилось/);
  let stored = await storedFiles(tab);
  assert.equal(stored['/saves/records.txt'].toString(), anyPointBeats, 'the stored table as it was');
  assert.deepEqual(Object.keys(stored).filter(key => /^\/saves\/replays\/.*\.rep$/.test(key)), []);
  const score = await tab.evaluate(() => FS.readFile('/saves/records.txt', { encoding: 'utf8' }).split(/ +/)[1]);
  assert.notEqual(score, '0', 'the run took some points');

  await devtools.send('Storage.overrideQuotaForOrigin', { origin });
  await taps(tab, 'ArrowDown', 'ArrowDown', 'Enter', 'ArrowRight');  // the next change: a setting
  await tab.waitForFunction(() => (Module.savesStored ?? 0) >= 1, { timeout: deadline, polling: 50 });
  assert.equal(await savesLine(tab), '');
  stored = await storedFiles(tab);
  assert.deepEqual(stored['/saves/records.txt'].toString().split(/ +/), ['Q', score, 'V', '0', 'W', '0', 'X', '0', 'Y', '0']);
  assert.equal(stored['/saves/settings.txt'].toString(), '30 10 0', 'the setting that brought it');
  const replays = Object.keys(stored).filter(key => /^\/saves\/replays\/.*\.rep$/.test(key));
  assert.deepEqual(replays, ['/saves/replays/record-1.rep']);
  assert.equal(replayClaim(stored['/saves/replays/record-1.rep']), `Q ${score}`);
  assert.match(stored['/saves/replays/proofs.txt'].toString(), new RegExp(`^[0-9a-f]{32} ${score}$`, 'm'),
    'what its run scored, stored beside it');
  // The replay is the session up to the record, which the tab never ended:
  // --verify replays the run to the score its row claims.
  const verified = verifiedOnDesktop(stored, 'record-1.rep');
  assert.match(verified, new RegExp(`^run 1: score ${score}, \\d+ passes$`, 'm'), verified);
  assert.doesNotMatch(verified, /does not hold/, verified);
  assert.match(verified, new RegExp(`^records row 1: Q ${score}$`, 'm'), verified);
  await context.close();
});

// tests/replays/expected.txt: for each session, its run lines as the
// replay's report prints them, and the screen hash at each named pass.
function expectedSessions() {
  const sessions = new Map();
  for (const line of fs.readFileSync(path.join(replayDir, 'expected.txt'), 'utf8').split('\n')) {
    if (!line || line.startsWith('#')) continue;
    const [name, kind, a, b, c] = line.split(' ');
    if (!sessions.has(name)) sessions.set(name, { runs: [], screens: {} });
    if (kind === 'run') sessions.get(name).runs.push(`run ${a}: score ${b}, ${c} passes`);
    else sessions.get(name).screens[a] = b;
  }
  return sessions;
}

// Plays a kept session in the page; the page hashes its canvas, as the
// desktop's tests hash their screen (FNV-1a over each pixel's red, green
// and blue), after the passes asked for.
async function replayInPage(context, name, hashPasses) {
  const page = await context.newPage();
  page.on('pageerror', error => console.error('page:', error.message));
  await page.evaluateOnNewDocument((name, hashPasses) => {
    const hashes = {};
    const printed = [];
    function screenHash() {
      const rgba = Module.canvas.getContext('2d').getImageData(0, 0, 800, 600).data;
      let hi = 0xcbf29ce4, lo = 0x84222325;
      for (let i = 0; i < rgba.length; i += 4)
        for (let c = 0; c < 3; ++c) {
          lo = (lo ^ rgba[i + c]) >>> 0;
          const low = lo * 0x1b3;  // times 2^40 + 0x1b3, modulo 2^64, in two halves
          hi = (Math.imul(hi, 0x1b3) + Math.floor(low / 2 ** 32) + ((lo << 8) >>> 0)) >>> 0;
          lo = low >>> 0;
        }
      return (BigInt(hi) << 32n | BigInt(lo)).toString(16);
    }
    window.Module = {
      arguments: ['--replay-check', '/replay.rep'],
      print: text => printed.push(text),
      replayCheck: { hashes, printed },
      onReplayPass: pass => { if (hashPasses.includes(pass)) hashes[pass] = screenHash(); },
      preRun: [() => {
        addRunDependency('replay');
        fetch(`replays/${name}`).then(reply => reply.arrayBuffer()).then(bytes => {
          FS.writeFile('/replay.rep', new Uint8Array(bytes));
          removeRunDependency('replay');
        });
      }],
    };
  }, name, hashPasses);
  await page.goto(address);
  await page.waitForFunction(() => window.Module?.gameOver !== undefined, { timeout: deadline, polling: 100 });
  const result = await page.evaluate(() => ({ status: Module.gameOver, ...Module.replayCheck }));
  await page.close();
  return result;
}

test('the kept sessions come to their runs and screens in the page', async () => {
  const context = await browser.createBrowserContext();
  for (const [name, expected] of expectedSessions()) {
    const passes = Object.keys(expected.screens).map(Number);
    const played = await replayInPage(context, name, passes);
    assert.deepEqual(played.printed.filter(line => line.startsWith('run ')), expected.runs, `${name}: its runs`);
    assert.equal(played.status, 0, `${name}: played as recorded`);
    for (const pass of passes)
      assert.equal(played.hashes[pass], expected.screens[pass], `${name}: the screen after pass ${pass}`);
  }
  await context.close();
});
