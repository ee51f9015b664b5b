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
  process.stdout.write(`bake_pictures: ${jobs.length} pictures in ${args.out}\n`);
}

main();
