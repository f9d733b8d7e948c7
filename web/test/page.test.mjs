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
import { launchChromium, servePage } from './browserPage.mjs';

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

test('the canvas is enlarged by the largest whole number that fits the window', async () => {
  const context = await browser.createBrowserContext();
  const page = await openGame(context);
  for (const [width, height, shown] of [[640, 480, 800], [1024, 700, 800], [1700, 1300, 1600], [1700, 1000, 800],
    [2500, 1900, 2400]]) {
    const resized = page.evaluate(() => new Promise(done => addEventListener('resize', done, { once: true })));
    await page.setViewport({ width, height });
    await resized;
    const size = await page.$eval('canvas', canvas => [canvas.clientWidth, canvas.clientHeight]);
    assert.deepEqual(size, [shown, shown * 3 / 4], `in a ${width} x ${height} window`);
  }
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
  const replays = Object.keys(stored).filter(key => key.startsWith('/saves/replays/')).sort();
  assert.deepEqual(replays, ['/saves/replays/record-1.rep', '/saves/replays/record-2.rep']);
  assert.deepEqual(replays.map(key => replayClaim(stored[key])), [`${rows[0]} ${score}`, `${rows[2]} ${score}`],
    'each row\'s own replay');
  await context.close();
});

// What the desktop game's --verify says of the stored record replay `name`,
// laid out with the stored table as in a saved files' folder.
function verifiedOnDesktop(stored, name) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'zomplet-stored-'));
  try {
    fs.mkdirSync(path.join(folder, 'replays'));
    for (const file of ['records.txt', `replays/${name}`])
      fs.writeFileSync(path.join(folder, file), stored[`/saves/${file}`]);
    return spawnSync(game, ['--verify', path.join(folder, 'replays', name)], { cwd: root, encoding: 'utf8' }).stdout;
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
  assert.deepEqual(Object.keys(stored).filter(key => key.startsWith('/saves/replays/')), []);
  const score = await tab.evaluate(() => FS.readFile('/saves/records.txt', { encoding: 'utf8' }).split(/ +/)[1]);
  assert.notEqual(score, '0', 'the run took some points');

  await devtools.send('Storage.overrideQuotaForOrigin', { origin });
  await taps(tab, 'ArrowDown', 'ArrowDown', 'Enter', 'ArrowRight');  // the next change: a setting
  await tab.waitForFunction(() => (Module.savesStored ?? 0) >= 1, { timeout: deadline, polling: 50 });
  assert.equal(await savesLine(tab), '');
  stored = await storedFiles(tab);
  assert.deepEqual(stored['/saves/records.txt'].toString().split(/ +/), ['Q', score, 'V', '0', 'W', '0', 'X', '0', 'Y', '0']);
  assert.equal(stored['/saves/settings.txt'].toString(), '30 10 0', 'the setting that brought it');
  const replays = Object.keys(stored).filter(key => key.startsWith('/saves/replays/'));
  assert.deepEqual(replays, ['/saves/replays/record-1.rep']);
  assert.equal(replayClaim(stored['/saves/replays/record-1.rep']), `Q ${score}`);
  // The replay is the session up to the record, which the tab never ended:
  // --verify says so, and replays the run to the score its row claims.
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
