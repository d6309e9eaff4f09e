// The station page: reads /data.json every second (an unchanged log answers
// 304) and, when the log changed or another band is picked, the band's map
// and rate graph. Every text from the log goes in as text, never as markup;
// the SVG drawings come from the logger with their texts escaped.
'use strict';

const zc = {
  loadedAt: Date.now(),      // stays while the page lives: it is never reloaded
  band: null,                // the band the map shows
  picked: false,             // the operator picked it (else the logger's band)
  etag: '',
  version: -1,
  drawn: '',                 // "version/band" of the drawings shown
  token: sessionStorage.getItem('zentclog-token') || '',
  updates: 0,
  busy: false,
};
window.zc = zc;

const BandNames = {};  // label -> the band as the operator names it, from the logger

function headers(extra) {
  const h = Object.assign({}, extra);
  if (zc.token) h.Authorization = 'Bearer ' + zc.token;
  return h;
}

function cell(row, text, cls) {
  const td = document.createElement('td');
  td.textContent = text === null || text === undefined ? '' : String(text);
  if (cls) td.className = cls;
  row.appendChild(td);
  return td;
}

function fill(tbody, rows) {
  const fresh = document.createElement('tbody');
  rows.forEach((r) => fresh.appendChild(r));
  tbody.replaceWith(fresh);
}

function odxText(odx) {
  return odx ? odx.call + ' ' + odx.km + ' km' : '';
}

function showBands(data) {
  const nav = document.getElementById('bands');
  if (nav.childElementCount === 0) {
    data.bands.forEach((b) => {
      const button = document.createElement('button');
      button.type = 'button';
      button.dataset.band = b.band;
      button.textContent = BandNames[b.band] || b.band;
      button.addEventListener('click', () => { zc.band = b.band; zc.picked = true; showData(zc.data); drawBand(); });
      nav.appendChild(button);
    });
  }
  for (const button of nav.children) {
    const b = data.bands.find((x) => x.band === button.dataset.band);
    button.setAttribute('aria-pressed', button.dataset.band === zc.band ? 'true' : 'false');
    button.classList.toggle('current', button.dataset.band === data.currentBand);
    button.classList.toggle('empty', !b || b.lines === 0);
  }
}

function showScore(data) {
  const rows = [];
  for (const b of data.bands) {
    if (b.lines === 0 && b.band !== zc.band) continue;
    const row = document.createElement('tr');
    row.dataset.band = b.band;
    cell(row, BandNames[b.band], 'text');
    cell(row, b.lines, 'lines');
    cell(row, b.valid, 'valid');
    cell(row, b.duplicates, 'duplicates');
    cell(row, b.squares, 'squares');
    cell(row, odxText(b.odx), 'odx text');
    cell(row, b.claim, 'claim');
    cell(row, b.positions.map((p) => p.name + ': ' + p.lines).join(', '), 'position text');
    rows.push(row);
  }
  const total = document.createElement('tr');
  total.className = 'total';
  total.dataset.band = 'total';
  cell(total, 'Total', 'text');
  cell(total, data.total.lines, 'lines');
  cell(total, data.total.valid, 'valid');
  cell(total, data.total.duplicates, 'duplicates');
  cell(total, data.total.squares, 'squares');
  cell(total, odxText(data.total.odx), 'odx text');
  cell(total, data.total.claim, 'claim');
  cell(total, '', 'position');
  rows.push(total);
  fill(document.querySelector('#score tbody'), rows);
  document.getElementById('claim').textContent = data.total.claimText;
}

function showRates(data) {
  const rows = [];
  for (const b of data.bands.concat([Object.assign({band: 'total'}, data.total)])) {
    if (b.lines === 0) continue;
    const row = document.createElement('tr');
    row.dataset.band = b.band;
    cell(row, b.band === 'total' ? 'Total' : BandNames[b.band], 'text');
    cell(row, b.last10, 'last10');
    cell(row, b.last60, 'last60');
    cell(row, b.bestHour ? b.bestHour.slice(11) + ' (' + b.bestHourContacts + ')' : '', 'best');
    rows.push(row);
  }
  fill(document.querySelector('#rate-table tbody'), rows);
}

function showRecent(data) {
  const rows = data.recent.map((c) => {
    const row = document.createElement('tr');
    row.dataset.call = c.call;
    row.className = c.class;
    cell(row, BandNames[c.band], 'text');
    cell(row, c.utc);
    cell(row, c.call, 'text call');
    cell(row, c.locator, 'text locator');
    cell(row, c.points);
    cell(row, c.position, 'text position');
    return row;
  });
  fill(document.querySelector('#recent tbody'), rows);
}

function showSquares(data) {
  const b = data.bands.find((x) => x.band === zc.band);
  document.getElementById('squares-title').textContent =
      'Squares on ' + BandNames[zc.band] + ' (' + (b ? b.squareList.length : 0) + ')';
  document.getElementById('squares').textContent = b ? b.squareList.join(' ') : '';
}

function showData(data) {
  zc.data = data;
  data.bands.forEach((b) => { BandNames[b.band] = b.name; });
  if (!zc.picked || !zc.band) zc.band = data.currentBand;
  document.body.classList.toggle('station', !!data.position);
  const who = data.call + ' ' + data.locator + (data.position ? ' - position ' + data.position : '');
  document.getElementById('title').textContent = data.contest + ': ' + who;
  document.title = data.contest + ' - ' + data.call;
  showBands(data);
  showScore(data);
  showRates(data);
  showRecent(data);
  showSquares(data);
}

// Swaps a drawing in whole once it is read, so the page never flickers.
async function drawing(path, into) {
  const response = await fetch(path, {headers: headers(), cache: 'no-store'});
  if (!response.ok) throw new Error(path + ': ' + response.status);
  const text = await response.text();
  const svg = new DOMParser().parseFromString(text, 'image/svg+xml').documentElement;
  if (svg.nodeName !== 'svg') throw new Error(path + ': not a drawing');
  document.getElementById(into).replaceChildren(document.importNode(svg, true));
}

async function drawBand() {
  const key = zc.version + '/' + zc.band;
  if (!zc.band || zc.drawn === key) return;
  await drawing('/map/' + encodeURIComponent(zc.band) + '.svg', 'map');
  await drawing('/rates/' + encodeURIComponent(zc.band) + '.svg', 'rates');
  if (!zc.drawn.startsWith(zc.version + '/')) await drawing('/rates/all.svg', 'station-rates');
  zc.drawn = key;
}

function status(text, stale) {
  const line = document.getElementById('status');
  line.textContent = text;
  line.classList.toggle('stale', stale);
}

async function update() {
  if (zc.busy) return;
  zc.busy = true;
  try {
    const response = await fetch('/data.json', {headers: headers(zc.etag ? {'If-None-Match': zc.etag} : {}),
                                                 cache: 'no-store'});
    if (response.status === 401) {
      document.getElementById('login').hidden = false;
      status('The logger asks for its token.', true);
      return;
    }
    document.getElementById('login').hidden = true;
    if (response.status === 200) {
      const data = await response.json();
      zc.etag = response.headers.get('ETag') || '';
      zc.version = data.version;
      showData(data);
      zc.updates += 1;
    } else if (response.status !== 304) {
      throw new Error('the logger answered ' + response.status);
    }
    await drawBand();
    status('Up to date at ' + new Date().toISOString().slice(11, 19) + ' UTC' +
           (zc.data && zc.data.asOf ? ', last QSO ' + zc.data.asOf.slice(11) : ''), false);
  } catch (e) {
    status('The logger does not answer (' + e.message + '); trying again.', true);
  } finally {
    zc.busy = false;
  }
}

document.getElementById('login').addEventListener('submit', (event) => {
  event.preventDefault();
  zc.token = document.getElementById('token').value.trim();
  sessionStorage.setItem('zentclog-token', zc.token);
  zc.etag = '';
  update();
});

update();
setInterval(update, 1000);
