// Finishes the static folder after the build has copied the program, its art and our page
// into it:
//  - the program's three files are renamed after their content (bubblewash.<hash>.js,
//    .wasm, .data), so a browser never mixes an old script with a new engine, and a web
//    server may let them be cached for good;
//  - index.html and sw.js get those names, the files' sizes (the loading bar) and the
//    build's version (the service worker's cache name);
//  - every file worth it gets a gzip and a brotli copy beside it, for servers that send
//    precompressed files (the project's own does).
//   node web/stamp.mjs DIR
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const dir = process.argv[2];
if (!dir || !fs.existsSync(path.join(dir, 'index.html'))) {
  console.error('stamp.mjs: give the static folder (it holds index.html)');
  process.exit(2);
}
const file = (name) => path.join(dir, name);
const hash = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex').slice(0, 12);

// The program: named after its content. The script names the other two through
// locateFile (the page's), so its own bytes do not change with theirs.
const program = {};
const sizes = {};
for (const ext of ['js', 'wasm', 'data']) {
  const plain = `bubblewash.${ext}`;
  const bytes = fs.readFileSync(file(plain));
  const named = `bubblewash.${hash(bytes)}.${ext}`;
  fs.renameSync(file(plain), file(named));
  program[ext] = named;
  sizes[ext] = bytes.length;
}
// Left over from an older stamp of the same folder.
for (const f of fs.readdirSync(dir))
  if (/^bubblewash\.[0-9a-f]{12}\.(js|wasm|data)(\.gz|\.br)?$/.test(f) && !Object.values(program).some((n) => f.startsWith(n)))
    fs.rmSync(file(f));
fs.rmSync(file('files.json'), { force: true });

// What the service worker keeps: everything the page needs to start with no network (the
// large install icons are fetched by the browser itself, when it installs).
const shell = ['./', 'manifest.webmanifest', 'icon.svg', 'icon-192.png', 'turn.svg', 'Quicksand-Bold.ttf'].filter((f) => f === './' || fs.existsSync(file(f)));
const cached = [...shell, program.js, program.wasm, program.data];

const pageTemplate = fs.readFileSync(file('index.html'), 'utf8');
const swTemplate = fs.readFileSync(file('sw.js'), 'utf8');
// The version changes with anything a start would load.
const versionHash = crypto.createHash('sha256');
versionHash.update(pageTemplate).update(swTemplate);
for (const f of cached) if (f !== './') versionHash.update(f).update(fs.readFileSync(file(f)));
const version = versionHash.digest('hex').slice(0, 12);

const build = JSON.stringify({ version, files: program, sizes });
if (!pageTemplate.includes('/*BW_BUILD*/null'))
  throw new Error('index.html has no /*BW_BUILD*/null for the build\'s names');
fs.writeFileSync(file('index.html'), pageTemplate.replace('/*BW_BUILD*/null', build));
if (!swTemplate.includes('/*BW_CACHE*/null'))
  throw new Error('sw.js has no /*BW_CACHE*/null for the build\'s files');
fs.writeFileSync(file('sw.js'), swTemplate.replace('/*BW_CACHE*/null', JSON.stringify({ version, files: cached })));

// Precompressed copies, only where they save something.
for (const f of fs.readdirSync(dir)) {
  if (!/\.(js|wasm|data|html|svg|json|webmanifest|ttf)$/.test(f)) continue;
  const bytes = fs.readFileSync(file(f));
  if (bytes.length < 1024) continue;
  const gz = zlib.gzipSync(bytes, { level: 9 });
  const br = zlib.brotliCompressSync(bytes, {
    params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  });
  if (gz.length < bytes.length * 0.9) fs.writeFileSync(file(`${f}.gz`), gz);
  if (br.length < bytes.length * 0.9) fs.writeFileSync(file(`${f}.br`), br);
}
console.log(`stamped build ${version}: ${program.js}, ${program.wasm}, ${program.data}`);
