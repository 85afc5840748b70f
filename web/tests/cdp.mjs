// A small client of Chromium's DevTools protocol: starts the browser headless, opens one page and
// sends commands to it. Debian's node-ws carries it: Debian's Node has no WebSocket of its own.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export async function launchBrowser(browser = process.env.CHROMIUM || 'chromium', extraArgs = []) {
  const profile = mkdtempSync(join(tmpdir(), 'quorvel-web-'));
  const child = spawn(browser, ['--headless=new', '--no-sandbox', '--no-first-run', '--no-default-browser-check',
    '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required',
    '--remote-debugging-port=0', `--user-data-dir=${profile}`, '--window-size=1280,720', ...extraArgs,
    'about:blank'], { stdio: ['ignore', 'ignore', 'pipe'] });
  const endpoint = await new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error('the browser did not start: ' + text.slice(-500))), 30000);
    child.stderr.on('data', (chunk) => {
      text += chunk;
      const found = /DevTools listening on (ws:\/\/\S+)/.exec(text);
      if (found) {
        clearTimeout(timer);
        resolve(found[1]);
      }
    });
    child.on('exit', (code) => reject(new Error(`the browser ended (${code}): ` + text.slice(-500))));
  });
  const port = new URL(endpoint).port;
  const targets = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
  const page = targets.find((t) => t.type === 'page');
  const session = await connect(page.webSocketDebuggerUrl);
  session.close = async () => {
    child.kill('SIGTERM');
    await new Promise((resolve) => child.once('exit', resolve));
    // The browser's helper processes may still be writing its profile for a moment after it ends.
    rmSync(profile, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
  };
  return session;
}

const WebSocket = createRequire(import.meta.url)('ws');

async function connect(url) {
  const socket = new WebSocket(url);
  await new Promise((resolve, reject) => {
    socket.onopen = resolve;
    socket.onerror = reject;
  });
  let nextId = 1;
  const waiting = new Map();
  const listeners = [];
  socket.onmessage = (message) => {
    const data = JSON.parse(message.data);
    if (data.id && waiting.has(data.id)) {
      const { resolve, reject } = waiting.get(data.id);
      waiting.delete(data.id);
      data.error ? reject(new Error(JSON.stringify(data.error))) : resolve(data.result);
    } else if (data.method) {
      listeners.forEach((listener) => listener(data.method, data.params));
    }
  };
  const send = (method, params = {}) => new Promise((resolve, reject) => {
    const id = nextId++;
    waiting.set(id, { resolve, reject });
    socket.send(JSON.stringify({ id, method, params }));
  });
  const evaluate = async (expression) => {
    const reply = await send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (reply.exceptionDetails) {
      throw new Error('page: ' + JSON.stringify(reply.exceptionDetails).slice(0, 400));
    }
    return reply.result.value;
  };
  const waitFor = async (expression, seconds) => {
    const until = Date.now() + seconds * 1000;
    while (Date.now() < until) {
      try {
        if (await evaluate(expression)) {
          return;
        }
      } catch (error) {
        // Asked while a reload replaces the page: the answer is "not yet".
        if (!/navigated or closed|context was destroyed|Cannot find context/.test(error.message)) {
          throw error;
        }
      }
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    throw new Error(`timed out after ${seconds} s waiting for ${expression}`);
  };
  return { send, evaluate, waitFor, on: (listener) => listeners.push(listener) };
}
