// The page in headless Chromium: it draws the guitar as the desktop's headless run does, its notes
// arrive, and what it stored is there after a reload. Prints the load figures.
//   node --experimental-websocket page-test.mjs URL DESKTOP_BINARY OUT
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
  await page.send('Page.navigate', { url });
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
} finally {
  await page.close();
}
process.exit(failures.length ? 1 : 0);
