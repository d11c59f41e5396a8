// Shrinks the page's script in place: Emscripten's own optimizer only strips whitespace, and its
// Closure step needs a compiler Debian does not ship. Debian's terser renames the locals and
// top-level names (the page reaches the script only through window.Module, kept) and folds
// constants; property names stay, as the code and the page look them up by name.
//   node scripts/minify-js.cjs build-web/site/runway.js
const fs = require('fs');
const { minify } = require('terser');

const file = process.argv[2];
minify(fs.readFileSync(file, 'utf8'), { toplevel: true, compress: { passes: 2 }, mangle: { reserved: ['Module'] } })
  .then((r) => fs.writeFileSync(file, r.code))
  .catch((e) => {
    console.error(`minify-js: ${file}: ${e.message}`);
    process.exit(1);
  });
