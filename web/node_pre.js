// Under node: this runtime takes node's fetch for a browser's and would fetch the module by URL,
// so it is given the module's bytes from beside the script instead.
if (typeof process === 'object' && !Module['wasmBinary']) {
  const path = require('path');
  Module['wasmBinary'] = require('fs').readFileSync(path.join(__dirname, path.basename(__filename, '.js') + '.wasm'));
}
