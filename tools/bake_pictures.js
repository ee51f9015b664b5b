#!/usr/bin/env node
// Bakes the level pictures: each chosen emoji of the art set (and each shape drawn in the
// list itself) becomes <out>/<name>.png and a small <out>/<name>_preview.png for menu tiles.
//
//   node tools/bake_pictures.js --list assets/pictures.json --out build/assets/pictures
//
// Stops with a message naming the picture when it is unknown or fails to render.
'use strict';

const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');
const zlib = require('zlib');

const ART_SET = '@iconify-json/fluent-emoji-flat';

// Temporary files of the picture being rendered, removed when the bake stops early.
const pending = new Set();

function fail(message) {
  for (const file of pending) fs.rmSync(file, { force: true });
  process.stderr.write(`bake_pictures: ${message}\n`);
  process.exit(1);
}

function parseArgs(argv) {
  const args = { list: null, out: null, rsvg: 'rsvg-convert' };
  for (let i = 0; i < argv.length; i++) {
    const key = argv[i];
    const value = argv[i + 1];
    if (key === '--list') args.list = value;
    else if (key === '--out') args.out = value;
    else if (key === '--rsvg') args.rsvg = value;
    else fail(`unknown option "${key}"`);
    i++;
  }
  if (!args.list || !args.out) fail('usage: bake_pictures.js --list FILE --out DIR [--rsvg PATH]');
  return args;
}

function readJson(file) {
  let text;
  try {
    text = fs.readFileSync(file, 'utf8');
  } catch (e) {
    fail(`${file}: cannot read (${e.code || e.message})`);
  }
  try {
    return JSON.parse(text);
  } catch (e) {
    fail(`${file}: not valid JSON (${e.message})`);
  }
  return null;
}

function loadArtSet() {
  let dir;
  try {
    dir = path.dirname(require.resolve(`${ART_SET}/package.json`, { paths: [__dirname] }));
  } catch (e) {
    fail(`the art package ${ART_SET} is not installed: run tools/setup.sh (npm ci in tools/)`);
  }
  return readJson(path.join(dir, 'icons.json'));
}

// Iconify aliases point at a parent icon and may add flips or rotations; the set we use has
// only plain aliases, so following the parent chain is enough.
function resolveIcon(set, name) {
  let current = name;
  for (let depth = 0; depth < 8; depth++) {
    if (set.icons[current]) return set.icons[current];
    const alias = set.aliases && set.aliases[current];
    if (!alias) return null;
    current = alias.parent;
  }
  return null;
}

function svgFor(icon, set) {
  const width = icon.width || set.width || 16;
  const height = icon.height || set.height || 16;
  const left = icon.left || 0;
  const top = icon.top || 0;
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" ` +
      `viewBox="${left} ${top} ${width} ${height}">${icon.body}</svg>`;
}

// The same pixels in fewer bytes: flat art packs best with no row filter at all, deflated
// hard, so each baked PNG is written again that way unless that comes out larger. Only RGBA
// 8-bit, non-interlaced pictures (what rsvg-convert writes) are rewritten; others are kept.
function crc32(buf) {
  let c = ~0;
  for (let i = 0; i < buf.length; i++) {
    c ^= buf[i];
    for (let k = 0; k < 8; k++) c = (c >>> 1) ^ (0xEDB88320 & -(c & 1));
  }
  return ~c >>> 0;
}

function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, 'latin1');
  data.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}

function repack(png) {
  let pos = 8;
  let ihdr = null;
  const idat = [];
  while (pos + 8 <= png.length) {
    const length = png.readUInt32BE(pos);
    const type = png.toString('latin1', pos + 4, pos + 8);
    const data = png.subarray(pos + 8, pos + 8 + length);
    if (type === 'IHDR') ihdr = data;
    if (type === 'IDAT') idat.push(data);
    pos += 12 + length;
  }
  if (!ihdr || ihdr[8] !== 8 || ihdr[9] !== 6 || ihdr[12] !== 0) return png;
  const width = ihdr.readUInt32BE(0);
  const height = ihdr.readUInt32BE(4);
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * 4;
  if (raw.length !== height * (stride + 1)) return png;
  const rows = Buffer.alloc(height * (stride + 1));
  const prev = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = rows.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= 4 ? out[x - 4] : 0;
      const b = prev[x];
      const c = x >= 4 ? prev[x - 4] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = b;
      else if (filter === 3) add = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      } else if (filter !== 0) return png;
      out[x] = (line[x] + add) & 255;
    }
    out.copy(prev);
  }
  const packed = Buffer.concat([png.subarray(0, 8), chunk('IHDR', ihdr),
    chunk('IDAT', zlib.deflateSync(rows, { level: 9, memLevel: 9 })), chunk('IEND', Buffer.alloc(0))]);
  return packed.length < png.length ? packed : png;
}

function render(rsvg, svgFile, pngFile, size, name) {
  const tmp = `${pngFile}.tmp`;
  pending.add(tmp);
  const run = spawnSync(rsvg, ['-w', String(size), '-h', String(size), '-f', 'png', '-o', tmp, svgFile],
                        { encoding: 'utf8' });
  if (run.error) fail(`picture "${name}": cannot run ${rsvg} (${run.error.code || run.error.message})`);
  if (run.status !== 0) {
    fs.rmSync(tmp, { force: true });
    fail(`picture "${name}": ${rsvg} failed: ${(run.stderr || '').trim() || `exit ${run.status}`}`);
  }
  const stat = fs.existsSync(tmp) ? fs.statSync(tmp) : null;
  if (!stat || stat.size === 0) fail(`picture "${name}": ${rsvg} wrote no image`);
  fs.writeFileSync(tmp, repack(fs.readFileSync(tmp)));
  // Renamed into place only when complete, so a failed bake never leaves half a picture.
  fs.renameSync(tmp, pngFile);
  pending.delete(tmp);
}

function main() {
  const args = parseArgs(process.argv.slice(2));
  const list = readJson(args.list);
  const names = list.pictures;
  if (!Array.isArray(names) || names.length === 0) fail(`${args.list}: "pictures" must be a non-empty list of names`);
  const shapes = list.shapes || {};
  const fullSize = Number.isInteger(list.fullSize) ? list.fullSize : 512;
  const previewSize = Number.isInteger(list.previewSize) ? list.previewSize : 128;

  const set = loadArtSet();
  fs.mkdirSync(args.out, { recursive: true });

  const jobs = [];
  const seen = new Set();
  for (const name of names) {
    if (typeof name !== 'string' || !/^[a-z0-9-]+$/.test(name)) fail(`${args.list}: bad picture name ${JSON.stringify(name)}`);
    if (seen.has(name)) fail(`${args.list}: picture "${name}" is listed twice`);
    seen.add(name);
    const icon = resolveIcon(set, name);
    if (!icon) fail(`picture "${name}" is not in ${ART_SET}`);
    jobs.push({ name, svg: svgFor(icon, set) });
  }
  for (const [name, shape] of Object.entries(shapes)) {
    if (seen.has(name)) fail(`${args.list}: shape "${name}" has the name of a picture`);
    if (!shape || typeof shape.body !== 'string') fail(`${args.list}: shape "${name}" needs a "body"`);
    seen.add(name);
    jobs.push({ name, svg: svgFor(shape, { width: 32, height: 32 }) });
  }

  for (const job of jobs) {
    const svgFile = path.join(args.out, `${job.name}.svg.tmp`);
    pending.add(svgFile);
    fs.writeFileSync(svgFile, job.svg);
    render(args.rsvg, svgFile, path.join(args.out, `${job.name}.png`), fullSize, job.name);
    render(args.rsvg, svgFile, path.join(args.out, `${job.name}_preview.png`), previewSize, job.name);
    fs.rmSync(svgFile, { force: true });
    pending.delete(svgFile);
  }
  // A picture dropped from the list would otherwise be installed with the game.
  let removed = 0;
  for (const file of fs.readdirSync(args.out)) {
    const match = /^([a-z0-9_-]+?)(_preview)?\.png$/.exec(file);
    if (match && !seen.has(match[1])) {
      fs.rmSync(path.join(args.out, file), { force: true });
      removed++;
    }
  }
  process.stdout.write(`bake_pictures: ${jobs.length} pictures in ${args.out}` +
                       (removed ? `, ${removed} files of pictures no longer listed removed` : '') + '\n');
}

main();
