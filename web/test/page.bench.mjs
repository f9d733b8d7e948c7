// The page beside the desktop game, measured in the same minutes on the same
// machine: the processor time of a second of a run (all chromium processes;
// the game and its Xvfb), the passes a second, the time to the first menu
// frame (the page from its navigation in an open browser, the game from its
// exec) and the bytes the page loads. Also the browser's own floor, a page
// that only draws an 800 x 600 canvas on each display frame, and a menu
// waiting for a key on both.
//
//   node page.bench.mjs   (PAGE_DIR: the built page; GAME: the desktop binary;
//                          RUN_SECONDS: how long each run is measured; ROUNDS)

import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchChromium, pageBytes, servePage } from './browserPage.mjs';

const root = path.resolve(fileURLToPath(import.meta.url), '../../..');
const pageDir = path.resolve(process.env.PAGE_DIR ?? path.join(root, 'build-web'));
const game = path.resolve(process.env.GAME ?? path.join(root, 'build/zomplet'));
const seconds = Number(process.env.RUN_SECONDS ?? 10);
const rounds = Number(process.env.ROUNDS ?? 2);
const ticksASecond = 100;  // the kernel's USER_HZ, in which /proc counts processor time

const sleep = ms => new Promise(done => setTimeout(done, ms));

// Processor time, in ms, of the processes given and all their descendants.
function cpuMs(pids) {
  const parents = new Map();
  const times = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(entry), Number(fields[1]));
      times.set(Number(entry), Number(fields[11]) + Number(fields[12]));
    } catch {
      // gone in between
    }
  }
  const within = pid => {
    for (let at = pid; at > 1; at = parents.get(at)) if (pids.includes(at)) return true;
    return false;
  };
  let ticks = 0;
  for (const [pid, time] of times) if (within(pid)) ticks += time;
  return ticks * 1000 / ticksASecond;
}

// Processor time a second of the processes over `seconds`.
async function cpuASecond(pids) {
  const before = cpuMs(pids);
  const start = performance.now();
  await sleep(seconds * 1000);
  return (cpuMs(pids) - before) / ((performance.now() - start) / 1000);
}

// ---- the desktop game, in an Xvfb of its own whose screen lies in a file

// Xvfb picks a free display itself and tells its number on a pipe once it is ready.
async function startXvfb(dir) {
  const server = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '800x600x24', '-fbdir', dir, '-nolisten', 'tcp', '-br'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  let said = '';
  for await (const chunk of server.stdio[3]) {
    said += chunk;
    if (said.includes('\n')) break;
  }
  if (!said.trim()) throw new Error('no Xvfb display');
  return { display: `:${said.trim()}`, pid: server.pid, server };
}

// The screen's pixels, which Xvfb keeps at the end of its file.
function screenPixels(screenFile) {
  const bytes = fs.readFileSync(screenFile);
  return bytes.subarray(bytes.length - 800 * 600 * 4);
}

// Whether the screen shows something at (10, 10): the window's frame drawn.
function frameShown(screenFile) {
  const pixel = screenPixels(screenFile).subarray((10 * 800 + 10) * 4);
  return pixel[0] || pixel[1] || pixel[2];
}

async function measureDesktop() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zomplet-bench-'));
  fs.mkdirSync(path.join(dir, 'data'));
  for (const entry of ['img', 'audio', 'NES.ttf']) fs.symlinkSync(path.join(root, 'data', entry), path.join(dir, 'data', entry));
  const xvfb = await startXvfb(dir);
  const screenFile = path.join(dir, 'Xvfb_screen0');
  while (!fs.existsSync(screenFile)) await sleep(2);  // a moment after Xvfb said it was ready
  const env = { ...process.env, DISPLAY: xvfb.display, SDL_VIDEODRIVER: 'x11', SDL_AUDIODRIVER: 'dummy' };
  const started = performance.now();
  const child = spawn(game, [], { cwd: dir, env, stdio: 'ignore' });
  while (!frameShown(screenFile)) await sleep(2);
  const firstFrame = performance.now() - started;
  await sleep(1000);
  const pids = [child.pid, xvfb.pid];
  const idle = await cpuASecond(pids);
  const xdotool = `DISPLAY=${xvfb.display} xdotool search --name '^Zomplet$' windowfocus --sync`;
  const menu = screenPixels(screenFile);
  const key = spawn('sh', ['-c', `${xdotool} keydown Return; sleep 0.2; ${xdotool} keyup Return`]);
  // The run begins with the first frame that is not the menu's.
  while (screenPixels(screenFile).equals(menu)) await sleep(2);
  const runStart = performance.now();
  await new Promise(done => key.on('exit', done));
  await sleep(1000);
  const run = await cpuASecond(pids);
  const ended = new Promise(done => child.on('exit', done));
  const runSeconds = (performance.now() - runStart) / 1000;
  child.kill('SIGTERM');  // its last pass comes as it hears of it
  await ended;
  xvfb.server.kill();
  const verified = spawnSync(game, ['--verify', 'data/replays/last.rep'], { cwd: dir, encoding: 'utf8' });
  const passes = Number(/run 1: score \d+, (\d+) passes/.exec(verified.stdout)?.[1]);
  fs.rmSync(dir, { recursive: true, force: true });
  return { firstFrame, idle, run, passesASecond: passes / runSeconds };
}

// ---- the page, in an open chromium

async function measurePage(browser, address) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1024, height: 700 });
  const pids = [browser.process().pid];
  await page.goto(address);
  // Looked at on every display frame, so to within one.
  const shown = await page.waitForFunction(() => (window.Module?.passesShown ?? 0) >= 1 && performance.now(),
    { polling: 'raf', timeout: 60_000 });
  const firstFrame = await shown.jsonValue();
  await sleep(1000);
  const idle = await cpuASecond(pids);
  await page.keyboard.press('Enter');
  await sleep(1000);
  const before = await page.evaluate(() => [Module.passesShown, performance.now()]);
  const run = await cpuASecond(pids);
  const after = await page.evaluate(() => [Module.passesShown, performance.now()]);
  await context.close();
  return { firstFrame, idle, run, passesASecond: (after[0] - before[0]) / ((after[1] - before[1]) / 1000) };
}

// The browser's floor: a blank page, and an 800 x 600 canvas filled anew on
// each display frame.
async function measureFloor(browser) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1024, height: 700 });
  await sleep(1000);
  const idle = await cpuASecond([browser.process().pid]);
  await page.setContent(`<body style="margin:0;background:#000"><canvas width="800" height="600"></canvas><script>
    const context = document.querySelector('canvas').getContext('2d');
    let frame = 0;
    (function draw() {
      context.fillStyle = frame++ % 2 ? '#5b8ef0' : '#5a8def';
      context.fillRect(0, 0, 800, 600);
      requestAnimationFrame(draw);
    })();
  </script></body>`);
  await sleep(1000);
  const run = await cpuASecond([browser.process().pid]);
  await context.close();
  return { idle, run };
}

const ms = value => `${value.toFixed(1)} ms`;
const range = values => {
  const low = Math.min(...values), high = Math.max(...values);
  return low === high ? low : [low, high];
};
const shownRange = (values, show) => {
  const r = range(values);
  return Array.isArray(r) ? `${show(r[0])} – ${show(r[1])}` : show(r);
};

const { server, address } = await servePage(pageDir);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zomplet-chromium-'));
const browser = await launchChromium(profile, 120_000);
const results = [];
try {
  for (let round = 0; round < rounds; ++round) {
    const desktop = await measureDesktop();
    const page = await measurePage(browser, address);
    const floor = await measureFloor(browser);
    results.push({ desktop, page, floor });
  }
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}

const all = pick => results.map(pick);
const bytes = pageBytes(pageDir);
const load = os.loadavg()[0].toFixed(1);
console.log(`\nThe page beside the desktop game: ${rounds} rounds of ${seconds} s each, load ${load}\n`);
console.log('| | the page | the desktop game (+ Xvfb) | page ÷ desktop | target | met |');
console.log('|---|---:|---:|---:|---|---|');
const rows = [
  ['processor time a second of run', r => r.page.run, r => r.desktop.run, ms, 2, '≤ 2 ×'],
  ['passes a second', r => r.page.passesASecond, r => r.desktop.passesASecond, v => v.toFixed(2), null, 'within 1 %'],
  ['first main-menu frame', r => r.page.firstFrame, r => r.desktop.firstFrame, ms, 1.2, '≤ 1.2 ×'],
  ['a menu waiting: processor time a second', r => r.page.idle, r => r.desktop.idle, ms, null, '–'],
];
let allMet = true;
for (const [what, pagePick, desktopPick, show, most, target] of rows) {
  const ratios = results.map(r => pagePick(r) / desktopPick(r));
  const met = target === '–' ? '–' : most !== null ? ratios.every(r => r <= most)
    : ratios.every(r => Math.abs(r - 1) <= 0.01);
  if (met === false) allMet = false;
  console.log(`| ${what} | ${shownRange(all(pagePick), show)} | ${shownRange(all(desktopPick), show)} | ` +
    `${shownRange(ratios, v => v.toFixed(2))} | ${target} | ${met === '–' ? '–' : met ? 'yes' : 'no'} |`);
}
const bytesMet = bytes.total <= 1.5e6;
if (!bytesMet) allMet = false;
console.log(`| bytes the page loads | ${bytes.total.toLocaleString('en')} | – | – | ≤ 1.5 MB | ${bytesMet ? 'yes' : 'no'} |`);
console.log(`\nThe browser's floor, processor time a second: an 800 x 600 canvas drawn on each display frame, ` +
  `${shownRange(all(r => r.floor.run), ms)}; a blank page, ${shownRange(all(r => r.floor.idle), ms)}.`);
console.log(`Bytes: ${Object.entries(bytes.sizes).map(([file, size]) => `${file} ${size.toLocaleString('en')}`).join(', ')}.`);
process.exitCode = allMet ? 0 : 1;
