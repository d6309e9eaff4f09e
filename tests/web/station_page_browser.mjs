// The station page in Debian's headless Chromium, from the real program run
// in tmux as an operator runs it: contacts typed in the terminal appear in
// the page's tables and on its map (checked in a screenshot of each band),
// a new contact appears without a reload, and MAP writes the same maps.
// Needs ZENTCLOG (the program), NODE_PATH with playwright-core and
// ZENTCLOG_SVG_CHECK; exits 77 (skipped) without chromium or tmux.
import {execFileSync, spawnSync} from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import {createRequire} from 'node:module';

const require = createRequire(import.meta.url);
const which = (name) => spawnSync('sh', ['-c', `command -v ${name}`], {encoding: 'utf8'}).stdout.trim();
const chromiumPath = which('chromium');
if (!chromiumPath || !which('tmux')) {
  console.log('chromium or tmux is not installed: test skipped');
  process.exit(77);
}
const {chromium} = require('playwright-core');

let passed = 0, failed = 0;
function check(ok, what) {
  if (ok) { passed += 1; } else { failed += 1; console.error('FAILED: ' + what); }
}

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'zentclog-page-'));
const own = 'JO89XI';
fs.writeFileSync(path.join(work, 'TEST.PAR'),
    ['SM5ABC', own, 'SM5ABC', 'HOME 1', 'HILL 2', 'SINGLE-OP', '1020', '0', 'AU', '2', 'TEST CONTEST', ''].join('\r\n'));
fs.writeFileSync(path.join(work, 'DEFAULT.SET'), ['22', '0', '1', 'TRUE', 'TRUE', '500', 'FALSE', ' 1.0000000000E+00', '600',
  'FALSE', '0', 'CQ TEST %5 %5', '%2%3', 'TU %5', '%5', '', '%4', 'QRZ? %5', 'CL?', 'SRI QSO B4', '%1 %2%3 %4', ''].join('\r\n'));
fs.writeFileSync(path.join(work, 'tmux.conf'), 'set-option -g exit-empty off\nset-option -g remain-on-exit on\n');
const tmux = (...args) => execFileSync('tmux', ['-S', path.join(work, 'tmux.socket'), '-f', path.join(work, 'tmux.conf'), ...args],
                                       {encoding: 'utf8'});
const screen = () => tmux('capture-pane', '-p', '-t', 'logger');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
async function waitFor(condition, what, patience = 15000) {
  const end = Date.now() + patience;
  for (;;) {
    const value = await condition();
    if (value) return value;
    if (Date.now() > end) throw new Error('gave up waiting for ' + what);
    await sleep(50);
  }
}

const port = await new Promise((resolve) => {
  const probe = net.createServer().listen(0, '127.0.0.1', () => { const p = probe.address().port; probe.close(() => resolve(p)); });
});
const base = `http://127.0.0.1:${port}`;
async function data() {
  try { return await (await fetch(base + '/data.json')).json(); } catch { return null; }
}

// The IARU points, worked out here on their own: great-circle angle at 111.2 km a degree, + 1.
function centre(loc) {
  const c = (i) => loc.charCodeAt(i);
  return [(c(0) - 65) * 20 - 180 + (c(2) - 48) * 2 + (c(4) - 65) / 12 + 1 / 24,
          (c(1) - 65) * 10 - 90 + (c(3) - 48) + (c(5) - 65) / 24 + 1 / 48];
}
const rad = (d) => d * Math.PI / 180;
function angleAndAzimuth(from, to) {
  const [lon0, lat0] = from.map(rad), [lon, lat] = to.map(rad);
  const cos = Math.sin(lat0) * Math.sin(lat) + Math.cos(lat0) * Math.cos(lat) * Math.cos(lon - lon0);
  const angle = Math.acos(Math.max(-1, Math.min(1, cos))) * 180 / Math.PI;
  const azimuth = Math.atan2(Math.sin(lon - lon0) * Math.cos(lat),
                             Math.cos(lat0) * Math.sin(lat) - Math.sin(lat0) * Math.cos(lat) * Math.cos(lon - lon0));
  return [angle, azimuth];
}
const points = (loc) => Math.trunc(111.2 * angleAndAzimuth(centre(own), centre(loc))[0]) + 1;

// A PNG as Chromium writes it: 8-bit RGB or RGBA, not interlaced.
function decodePng(buffer) {
  let offset = 8, width = 0, height = 0, type = 0;
  const idat = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset), kind = buffer.toString('latin1', offset + 4, offset + 8);
    const chunk = buffer.subarray(offset + 8, offset + 8 + length);
    if (kind === 'IHDR') { width = chunk.readUInt32BE(0); height = chunk.readUInt32BE(4); type = chunk[9]; }
    if (kind === 'IDAT') idat.push(chunk);
    offset += 12 + length;
  }
  const channels = type === 6 ? 4 : 3, stride = width * channels;
  const raw = zlib.inflateSync(Buffer.concat(idat)), pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; x++) {
      const value = raw[y * (stride + 1) + 1 + x];
      const a = x >= channels ? pixels[y * stride + x - channels] : 0, b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predicted = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      pixels[y * stride + x] = (value + predicted) & 255;
    }
  }
  return {width, height, at: (x, y) => { const i = y * stride + x * channels; return [pixels[i], pixels[i + 1], pixels[i + 2]]; }};
}
// A pixel of the colour within radius of (x, y).
function colourNear(image, x, y, radius, isColour) {
  for (let dy = -radius; dy <= radius; dy++) {
    for (let dx = -radius; dx <= radius; dx++) {
      const px = Math.round(x + dx), py = Math.round(y + dy);
      if (px >= 0 && py >= 0 && px < image.width && py < image.height && isColour(image.at(px, py))) return true;
    }
  }
  return false;
}
const red = ([r, g, b]) => r > 200 && g < 60 && b < 60;
const blue = ([r, g, b]) => b > 200 && r < 60 && g < 60;

async function typeContact(call, serial, loc) {
  const before = (await data()).total.lines;
  tmux('send-keys', '-t', 'logger', call, 'Enter', 'Enter', 'Enter');
  tmux('send-keys', '-t', 'logger', serial, 'Enter');
  tmux('send-keys', '-t', 'logger', loc, 'Enter');
  await waitFor(async () => { const d = await data(); return d && d.total.lines === before + 1; }, call + ' stored');
}

// Polls a function in the page (the page's own policy forbids the eval
// that playwright's waitForFunction uses).
const pageWait = (page, fn, arg, what, patience = 15000) => waitFor(() => page.evaluate(fn, arg), what, patience);

let browser;
try {
  tmux('new-session', '-d', '-s', 'logger', '-x', '80', '-y', '25', '-c', work,
       `${process.env.ZENTCLOG} --audio=none --web=127.0.0.1:${port} TEST`);
  await waitFor(data, 'the page server');
  await waitFor(() => screen().includes('SCORE'), 'the main screen');
  const contacts144 = [['OH1AB', '12', 'KP20LE'], ['LA9ZZ', '7', 'JP50QQ'], ['SM7ABC', '3', 'JO65AB']];
  for (const c of contacts144) await typeContact(...c);
  tmux('send-keys', '-t', 'logger', 'M-3');
  await waitFor(async () => (await data()).currentBand === '432', 'the band switch');
  await typeContact('ES2AB', '1', 'KO29HK');

  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  browser = await chromium.launch({executablePath: chromiumPath, headless: true, args});
  const context = await browser.newContext({viewport: {width: 1400, height: 1100}});
  const page = await context.newPage();
  const requests = [];
  page.on('request', (r) => requests.push(r.url()));
  await page.goto(base + '/');
  await pageWait(page, () => window.zc && zc.updates > 0 && !!document.querySelector('#map svg.station-map'), null, 'the page');

  // The tables.
  const recent = await page.$$eval('#recent tbody tr', (rows) => rows.map((r) => r.dataset.call));
  check(JSON.stringify(recent) === JSON.stringify(['ES2AB', 'SM7ABC', 'LA9ZZ', 'OH1AB']), 'last contacts ' + recent);
  const row = (band, field) => page.$eval(`#score tr[data-band="${band}"] td.${field}`, (td) => td.textContent);
  const claim144 = contacts144.reduce((sum, c) => sum + points(c[2]), 0);
  check(await row('144', 'lines') === '3', '144 contacts');
  check(await row('144', 'squares') === '3', '144 squares');
  check(await row('144', 'claim') === String(claim144), `144 claim ${await row('144', 'claim')} != ${claim144}`);
  check(await row('432', 'claim') === String(points('KO29HK')), '432 claim');
  check(await row('total', 'claim') === String(claim144 + points('KO29HK')), 'total claim');
  check((await row('144', 'odx')).startsWith('SM7ABC '), 'the ODX of 144');
  check((await page.textContent('#claim')).includes('IARU Region 1'), 'the claim names its rule');
  check(requests.every((u) => u.startsWith(base)), 'every file of the page comes from the logger: ' + requests.filter((u) => !u.startsWith(base)));

  // The map of each band: the own point at the centre, each contact where its locator puts it.
  for (const [band, contacts] of [['144', contacts144], ['432', [['ES2AB', '1', 'KO29HK']]]]) {
    await page.click(`#bands button[data-band="${band}"]`);
    await pageWait(page, (b) => !!document.querySelector(`#map svg[data-band="${b}"]`), band, 'the map of ' + band);
    const squares = (await page.textContent('#squares')).trim().split(/\s+/).sort();
    const expected = [...new Set(contacts.map((c) => c[2].slice(0, 4)))].sort();
    check(JSON.stringify(squares) === JSON.stringify(expected), `squares on ${band}: ${squares}`);
    const map = await page.$('#map svg');
    const box = await map.boundingBox();
    const radiusKm = Number(await map.getAttribute('data-radius-km'));
    const image = decodePng(await map.screenshot({path: path.join(work, `map_${band}.png`)}));
    const scale = image.width / 800;
    check(colourNear(image, 400 * scale, 400 * scale, 2, red), `the own point at the centre of ${band}`);
    for (const [call, , loc] of contacts) {
      const [angle, azimuth] = angleAndAzimuth(centre(own), centre(loc));
      const r = angle * 111.2 / radiusKm * 360;
      const x = (400 + r * Math.sin(azimuth)) * scale, y = (400 - r * Math.cos(azimuth)) * scale;
      check(colourNear(image, x, y, 3, blue), `${call} ${loc} on the ${band} map at ${x.toFixed(1)},${y.toFixed(1)}`);
    }
    check(Math.abs(box.width - image.width) <= 1, 'the screenshot is the map');
  }

  // A new contact reaches the open page without a reload.
  await page.click('#bands button[data-band="432"]');
  const loadedAt = await page.evaluate(() => zc.loadedAt);
  const typed = Date.now();
  tmux('send-keys', '-t', 'logger', 'YL2XY', 'Enter', 'Enter', 'Enter', '5', 'Enter', 'KO26AA', 'Enter');
  await pageWait(page, () => !!document.querySelector('#recent tr[data-call="YL2XY"]') &&
                             !!document.querySelector('#map circle.qso[data-call="YL2XY"]'), null, 'the new contact');
  const took = Date.now() - typed;
  console.log(`a new contact reached the open page in ${took} ms`);
  check(await page.evaluate(() => zc.loadedAt) === loadedAt, 'the page was not reloaded');
  check(await page.evaluate(() => performance.getEntriesByType('navigation').length) === 1, 'one navigation only');
  check(await row('432', 'lines') === '2', '432 has both contacts');

  // MAP writes the same maps as files.
  tmux('send-keys', '-t', 'logger', 'MAP', 'Enter');
  await waitFor(() => fs.existsSync(path.join(work, 'TEST_432.SVG')) && fs.existsSync(path.join(work, 'TEST_144.SVG')), 'MAP');
  for (const [band, list] of [['144', contacts144], ['432', [['ES2AB', '1', 'KO29HK'], ['YL2XY', '5', 'KO26AA']]]]) {
    const argv = [process.env.ZENTCLOG_SVG_CHECK, path.join(work, `TEST_${band}.SVG`), '--own', own, '--band', band,
                  '--png', path.join(work, `TEST_${band}.png`)];
    for (const [call, , loc] of list) argv.push('--contact', `${call}=${loc}`);
    for (const square of new Set(list.map((c) => c[2].slice(0, 4)))) argv.push('--square', square);
    const result = spawnSync('python3', argv, {encoding: 'utf8'});
    check(result.status === 0, `TEST_${band}.SVG: ${result.stdout}${result.stderr}`);
  }
  tmux('send-keys', '-t', 'logger', 'M-x');
  await waitFor(() => screen().includes('Y/N') || screen().includes('y/n') || screen().includes('QUIT'), 'the quit question');
  tmux('send-keys', '-t', 'logger', 'y');
  await waitFor(() => spawnSync('curl', ['-s', '-o', '/dev/null', base + '/']).status !== 0 || data().then((d) => !d),
                'the server ends with the program');
} catch (error) {
  failed += 1;
  console.error('FAILED: ' + error.stack);
  try { console.error(screen()); } catch {}
} finally {
  if (browser) await browser.close();
  try { tmux('kill-server'); } catch {}
  if (failed === 0) fs.rmSync(work, {recursive: true, force: true}); else console.error('kept ' + work);
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
