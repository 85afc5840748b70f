// The page in headless Chromium: it draws the guitar as the desktop's headless run does, its notes
// arrive, and what it stored is there after a reload. Prints the load figures.
//   NODE_PATH=/usr/share/nodejs node page-test.mjs URL DESKTOP_BINARY OUT
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { launchBrowser } from './cdp.mjs';

const [url, desktopBinary, out] = process.argv.slice(2);
mkdirSync(out, { recursive: true });
const failures = [];
const check = (ok, what) => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
};
const logged = (page, pattern) => page.evaluate(
  `(Module.quorvelLog.find(([, text]) => ${pattern}.test(text)) || [null])[0]`);

const page = await launchBrowser();
try {
  await page.send('Runtime.enable');
  await page.send('Page.enable');
  // A phone's screen: the page gets touch events, several fingers at once.
  await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  await page.send('Page.navigate', { url: url + '?record=1' });
  await page.waitFor('typeof Module !== "undefined" && Module.quorvelLog.some(([, t]) => /First frame presented: ChordModeScene/.test(t))', 60);
  await page.waitFor('Module.quorvelLog.some(([, t]) => /Sounds ready: FretSoundsGroup \\([1-9]/.test(t))', 60);
  const firstFrame = await logged(page, '/First frame presented: ChordModeScene/');
  const notes = await logged(page, '/Sounds ready: FretSoundsGroup/');
  console.log(`load to first guitar frame: ${Math.round(firstFrame)} ms; to notes playable: ${Math.round(notes)} ms`);
  const errors = await page.evaluate('JSON.stringify(Module.quorvelLog.filter(([, t]) => /\\[error\\]/.test(t)))');
  check(errors === '[]', `no errors logged (${errors})`);

  // The guitar as drawn, against the desktop's headless run at the canvas's size.
  await new Promise((resolve) => setTimeout(resolve, 1500));
  const box = JSON.parse(await page.evaluate(
    'JSON.stringify((r => ({x: r.x, y: r.y, width: r.width, height: r.height}))(Module.canvas.getBoundingClientRect()))'));
  const shot = await page.send('Page.captureScreenshot', { format: 'png', clip: { ...box, scale: 1 } });
  writeFileSync(join(out, 'page.png'), Buffer.from(shot.data, 'base64'));
  const size = `${Math.round(box.width)}x${Math.round(box.height)}`;
  writeFileSync(join(out, 'desktop.txt'), 'wait 2.5\nscreenshot desktop\n');
  execFileSync(desktopBinary, ['--headless', '--size', size, '--script', join(out, 'desktop.txt'), '--data-dir',
    join(out, 'desktop-data'), '--screenshot-dir', out, '--seed', '1', '--log', join(out, 'desktop.log')]);
  const desktop = readFileSync(join(out, 'desktop.png')).toString('base64');
  // Both pictures decoded by the browser and shrunk to 64x36 greys.
  const difference = await page.evaluate(`(async () => {
    const greys = async (data) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + data;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = 64; canvas.height = 36;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0, 64, 36);
      const pixels = context.getImageData(0, 0, 64, 36).data;
      const out = [];
      for (let i = 0; i < pixels.length; i += 4) out.push(0.299 * pixels[i] + 0.587 * pixels[i + 1] + 0.114 * pixels[i + 2]);
      return out;
    };
    const a = await greys(${JSON.stringify(shot.data)});
    const b = await greys(${JSON.stringify(desktop)});
    return a.reduce((sum, grey, i) => sum + Math.abs(grey - b[i]), 0) / a.length / 255;
  })()`);
  check(difference <= 0.08, `the page's guitar is the desktop's: thumbnails differ by ${(difference * 100).toFixed(1)} %`);

  // A finger swept across the strings, as the desktop's chord-sweep run does, heard through the
  // page's recording hook: the six open strings at their pitches.
  const at = (x, y) => ({ x: box.x + (x / 1280) * box.width, y: box.y + (y / 720) * box.height, id: 1 });
  const touch = (type, x, y) => page.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [at(x, y)] });
  const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  const heard = () => page.evaluate('HEAP32[Module.quorvelSampleCount >> 2]');
  const heardBefore = await heard();
  check(heardBefore > 0, `the page's sound runs (${heardBefore} samples recorded before the sweep)`);
  await touch('touchStart', 515, 230);
  await pause(35);
  await touch('touchMove', 518, 330);
  await pause(20);
  await touch('touchMove', 521, 430);
  await pause(20);
  await touch('touchMove', 524, 560);
  await pause(2000);
  await touch('touchEnd');
  await pause(500);
  const samples = await page.evaluate(`Array.from(HEAPF32.subarray(Module.quorvelSamples >> 2,
    (Module.quorvelSamples >> 2) + HEAP32[Module.quorvelSampleCount >> 2]), (v) => Math.round(Math.max(-1, Math.min(1, v)) * 32767))`);
  const rate = await page.evaluate('Module.quorvelSampleRate');
  const pcm = Buffer.alloc(samples.length * 2);
  samples.forEach((v, i) => pcm.writeInt16LE(v, i * 2));
  const header = Buffer.alloc(44);
  header.write('RIFF', 0); header.writeUInt32LE(36 + pcm.length, 4); header.write('WAVEfmt ', 8);
  header.writeUInt32LE(16, 16); header.writeUInt16LE(1, 20); header.writeUInt16LE(2, 22);
  header.writeUInt32LE(rate, 24); header.writeUInt32LE(rate * 4, 28); header.writeUInt16LE(4, 32);
  header.writeUInt16LE(16, 34); header.write('data', 36); header.writeUInt32LE(pcm.length, 40);
  writeFileSync(join(out, 'take.wav'), Buffer.concat([header, pcm]));
  const sweepStart = heardBefore / 2 / rate;
  const lib = new URL('../../tests/e2e/lib', import.meta.url).pathname;
  let verdict;
  try {
    verdict = execFileSync('python3', ['-c', `
import sys
sys.path.insert(0, sys.argv[1])
from take import Take, chord_heard
take = Take(sys.argv[2], halve=True)
onset = take.onset(float(sys.argv[3]))
if onset is None:
    print("no sweep heard"); sys.exit(1)
print(f"sweep heard at {onset:.3f} s")
notes = [("E4", 329.63), ("B3", 246.94), ("G3", 196.00), ("D3", 146.83), ("A2", 110.00), ("E2", 82.41)]
fail = chord_heard(take, onset, notes)
print("; ".join(fail) if fail else "all six open strings heard")
sys.exit(1 if fail else 0)
`, lib, join(out, 'take.wav'), String(Math.max(0, sweepStart - 0.5))], { encoding: 'utf8' });
    check(true, 'the touch sweep plays the six open strings:\n' + verdict.trim());
  } catch (error) {
    check(false, 'the touch sweep plays the six open strings:\n' + (error.stdout || error.message).trim());
  }

  // What the app stored is read back after a reload: no start with the defaults the second time.
  const stored = await page.evaluate('FS.readFile("/storage/data/prefs.xml", {encoding: "utf8"})');
  await new Promise((resolve) => setTimeout(resolve, 1500)); // a storage sync comes within a second
  await page.evaluate('window.quorvelBeforeReload = true');
  await page.send('Page.reload');
  await page.waitFor('!window.quorvelBeforeReload && typeof Module !== "undefined" && Module.quorvelLog && Module.quorvelLog.some(([, t]) => /First frame presented: ChordModeScene/.test(t))', 60);
  const defaults = await logged(page, '/No saved settings/');
  check(defaults === null, 'after a reload the stored settings are found');
  const again = await page.evaluate('FS.readFile("/storage/data/prefs.xml", {encoding: "utf8"})');
  writeFileSync(join(out, "prefs-before.xml"), stored);
  writeFileSync(join(out, "prefs-after.xml"), again);
  // The app counts its starts in the store: the second one counts on from what the first stored.
  const before = stored.split('\n');
  const after = again.split('\n');
  const changed = after.map((line, i) => [before[i], line]).filter(([a, b]) => a !== b);
  const counted = changed.length === 1 && before.length === after.length &&
    Number(/(\d+)/.exec(changed[0][1])?.[1]) === Number(/(\d+)/.exec(changed[0][0])?.[1]) + 1;
  check(counted, `after a reload the store is the one written before, its start count one more (${JSON.stringify(changed)})`);

  // A portrait phone: the landscape layout across its width, and the hint to turn it.
  await page.send('Emulation.setDeviceMetricsOverride', { width: 390, height: 844, deviceScaleFactor: 1, mobile: true });
  await page.evaluate('window.quorvelBeforeReload = true');
  await page.send('Page.reload');
  await page.waitFor('!window.quorvelBeforeReload && typeof Module !== "undefined" && Module.quorvelLog && Module.quorvelLog.some(([, t]) => /First frame presented: ChordModeScene/.test(t))', 60);
  const portrait = JSON.parse(await page.evaluate(`JSON.stringify({ canvas: Module.canvas.getBoundingClientRect(),
    hint: getComputedStyle(document.getElementById('turn-hint')).display })`));
  check(Math.abs(portrait.canvas.width - 390) < 1 && Math.abs(portrait.canvas.width / portrait.canvas.height - 16 / 9) < 0.01 &&
    portrait.hint !== 'none', `a portrait phone shows the landscape layout fitted (${Math.round(portrait.canvas.width)}x${Math.round(portrait.canvas.height)}) and the hint to turn it`);
} finally {
  await page.close();
}
process.exit(failures.length ? 1 : 0);
