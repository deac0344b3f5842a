// Writes the page's folder from the built program, the game folder and the
// page's sources:
//   node assemble_site.mjs --program DIR --game DIR --page DIR --icons DIR
//                          --packager FILE_PACKAGER_PY --out SITE_DIR
// Every file but index.html, service-worker.js and build.json is named after
// its content's hash, so a browser or a cache can never put an old file
// beside a new one. The two pairs that only work together share one hash:
// marrowdeep.js with the marrowdeep.wasm whose imports it provides, and
// content.js with the content.data it holds byte offsets into. index.html
// carries the description of its own build (names, sizes, SHA-256 of the
// files the loader fetches), which the loader checks every byte against;
// build.json holds the same for the whole folder. Each text file gets a
// gzip and a brotli copy beside it for a server to send as they are.
import { spawnSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

const HASH_LENGTH = 16;
// The page's own files that keep their names: the address a visitor opens,
// the service worker (which must keep its address to be updated in place)
// and the folder's description.
const STABLE_NAMES = new Set(['index.html', 'service-worker.js', 'build.json']);
const COMPRESSED_EXTENSIONS = new Set(['.html', '.js', '.css', '.wasm', '.data', '.json', '.webmanifest']);
const ICON_SIZES = [32, 192, 512];

function readOptions(argv) {
  const options = {};
  for (let i = 0; i < argv.length; i += 2) {
    if (!argv[i].startsWith('--') || i + 1 >= argv.length) throw new Error(`bad argument ${argv[i]}`);
    options[argv[i].slice(2)] = path.resolve(argv[i + 1]);
  }
  for (const name of ['program', 'game', 'page', 'icons', 'packager', 'out']) {
    if (!options[name]) throw new Error(`--${name} is missing`);
  }
  return options;
}

const sha256 = (...parts) => {
  const hash = crypto.createHash('sha256');
  for (const part of parts) hash.update(part);
  return hash.digest('hex');
};

function hashedName(name, hash) {
  const ext = path.extname(name);
  return `${name.slice(0, name.length - ext.length)}-${hash.slice(0, HASH_LENGTH)}${ext}`;
}

// The game's data files: everything in the game folder but the programs a
// native build puts there too, and hidden files.
function dataFiles(gameDir) {
  const found = [];
  const walk = (dir, prefix) => {
    for (const entry of fs.readdirSync(dir, { withFileTypes: true }).sort((a, b) => a.name.localeCompare(b.name))) {
      if (entry.name.startsWith('.')) continue;
      const full = path.join(dir, entry.name);
      const name = prefix ? `${prefix}/${entry.name}` : entry.name;
      if (entry.isDirectory()) {
        walk(full, name);
      } else if (entry.isFile() && (fs.statSync(full).mode & 0o111) === 0) {
        found.push({ full, name });
      }
    }
  };
  walk(gameDir, '');
  if (!found.length) throw new Error(`no data files in ${gameDir}`);
  return found;
}

// Emscripten's file packager over the data files, for the program's /game.
// Its loader names the package by the name it was given and carries a
// random id (for a cache we do not use), which is fixed here so that the
// same content always gives the same files.
function packageContent(options) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'marrowdeep-content-'));
  try {
    const args = [options.packager, 'content.data'];
    for (const file of dataFiles(options.game)) args.push('--preload', `${file.full}@/game/${file.name}`);
    args.push('--js-output=content.js', '--no-node');
    const run = spawnSync('python3', args, { cwd: work, encoding: 'utf8' });
    if (run.status !== 0) throw new Error(`the file packager failed: ${run.stderr || run.error}`);
    const data = fs.readFileSync(path.join(work, 'content.data'));
    const loader = fs.readFileSync(path.join(work, 'content.js'), 'utf8')
      .replace(/"package_uuid": "[^"]*"/, '"package_uuid": "content"');
    const hash = sha256(data, loader);
    const names = { data: hashedName('content.data', hash), js: hashedName('content.js', hash) };
    return {
      names,
      data,
      loader: renameIn(loader, 'content.data', names.data).replace('"package_uuid": "content"', `"package_uuid": "${hash}"`),
    };
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
}

function packageProgram(options) {
  const glue = fs.readFileSync(path.join(options.program, 'marrowdeep.js'), 'utf8');
  const wasm = fs.readFileSync(path.join(options.program, 'marrowdeep.wasm'));
  const hash = sha256(glue, wasm);
  const names = { js: hashedName('marrowdeep.js', hash), wasm: hashedName('marrowdeep.wasm', hash) };
  return { names, wasm, glue: renameIn(glue, 'marrowdeep.wasm', names.wasm) };
}

// A script's quoted mentions of the file it loads, under the file's new name.
function renameIn(script, name, newName) {
  const quoted = new RegExp(`(["'])${name.replaceAll('.', '\\.')}\\1`, 'g');
  if (!quoted.test(script)) throw new Error(`no "${name}" in the script that loads it`);
  return script.replace(quoted, (match, quote) => `${quote}${newName}${quote}`);
}

function describe(name, bytes) {
  return { name, size: bytes.length, sha256: sha256(bytes) };
}

function main() {
  const options = readOptions(process.argv.slice(2));
  const site = new Map();  // name -> bytes
  const put = (name, bytes) => site.set(name, Buffer.isBuffer(bytes) ? bytes : Buffer.from(bytes));

  const program = packageProgram(options);
  const content = packageContent(options);
  put(program.names.js, program.glue);
  put(program.names.wasm, program.wasm);
  put(content.names.js, content.loader);
  put(content.names.data, content.data);

  // The page's own files under their hashed names; index.html then refers
  // to those names.
  const renamed = new Map();
  const pageFiles = fs.readdirSync(options.page).filter((name) => !STABLE_NAMES.has(name) && name !== 'manifest.webmanifest');
  for (const name of pageFiles) {
    const bytes = fs.readFileSync(path.join(options.page, name));
    const named = hashedName(name, sha256(bytes));
    renamed.set(name, named);
    put(named, bytes);
  }

  const icons = ICON_SIZES.map((size) => {
    const bytes = fs.readFileSync(path.join(options.icons, `${size}x${size}`, 'apps', 'marrowdeep.png'));
    const name = hashedName(`icon-${size}.png`, sha256(bytes));
    put(name, bytes);
    return { src: name, sizes: `${size}x${size}`, type: 'image/png', purpose: 'any' };
  });
  const manifest = JSON.parse(fs.readFileSync(path.join(options.page, 'manifest.webmanifest'), 'utf8'));
  manifest.icons = icons;
  const manifestText = `${JSON.stringify(manifest, null, 2)}\n`;
  const manifestName = hashedName('manifest.webmanifest', sha256(manifestText));
  put(manifestName, manifestText);

  // The build's identity: every file it consists of.
  const version = sha256([...site.keys()].sort().join('\n'), fs.readFileSync(path.join(options.page, 'index.html'))).slice(0, HASH_LENGTH);
  const loads = {
    version,
    program: describe(program.names.js, site.get(program.names.js)),
    wasm: describe(program.names.wasm, program.wasm),
    contentLoader: describe(content.names.js, site.get(content.names.js)),
    content: describe(content.names.data, content.data),
  };

  let html = fs.readFileSync(path.join(options.page, 'index.html'), 'utf8');
  for (const [name, named] of renamed) {
    html = html.replaceAll(`"${name}"`, `"${named}"`);
  }
  const head = [
    `<meta name="theme-color" content="${manifest.theme_color}">`,
    `<link rel="manifest" href="${manifestName}">`,
    `<link rel="icon" type="image/png" sizes="32x32" href="${icons[0].src}">`,
    `<link rel="apple-touch-icon" href="${icons[1].src}">`,
    `<script type="application/json" id="build">${JSON.stringify(loads)}</script>`,
  ].join('\n');
  // Before the page's own links and scripts: the loader reads #build at once.
  if (!html.includes('</title>')) throw new Error('index.html has no <title>');
  html = html.replace('</title>', `</title>\n${head}`);
  put('index.html', html);

  const cached = ['./', ...[...site.keys()].filter((name) => name !== 'index.html')].sort();
  const worker = fs.readFileSync(path.join(options.page, 'service-worker.js'), 'utf8')
    .replace('const BUILD = null;', `const BUILD = ${JSON.stringify({ version, files: cached })};`);
  if (!worker.includes(version)) throw new Error('service-worker.js has no "const BUILD = null;" to fill in');
  put('service-worker.js', worker);

  const files = {};
  for (const [name, bytes] of [...site].sort()) files[name] = { size: bytes.length, sha256: sha256(bytes) };
  put('build.json', `${JSON.stringify({ version, files }, null, 2)}\n`);

  // The folder holds one build: what an earlier one left goes.
  fs.mkdirSync(options.out, { recursive: true });
  const written = new Set();
  for (const [name, bytes] of site) {
    fs.writeFileSync(path.join(options.out, name), bytes);
    written.add(name);
    if (!COMPRESSED_EXTENSIONS.has(path.extname(name))) continue;
    const gzip = zlib.gzipSync(bytes, { level: 9 });
    const brotli = zlib.brotliCompressSync(bytes, {
      params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
    });
    for (const [suffix, packed] of [['.gz', gzip], ['.br', brotli]]) {
      if (packed.length >= bytes.length) continue;
      fs.writeFileSync(path.join(options.out, name + suffix), packed);
      written.add(name + suffix);
    }
  }
  for (const name of fs.readdirSync(options.out)) {
    if (!written.has(name)) fs.rmSync(path.join(options.out, name), { recursive: true, force: true });
  }
  console.log(`The page's build ${version}: ${site.size} files in ${options.out}`);
}

try {
  main();
} catch (error) {
  console.error(`assemble_site.mjs: ${error.message}`);
  process.exit(1);
}
