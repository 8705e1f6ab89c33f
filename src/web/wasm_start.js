// The program's WebAssembly, as Base64 in the element just before this script: decoded and given
// to the browser to compile at once, so that compiling runs on the browser's own threads while the
// rest of the page is read. wasm_instantiate.js takes the compiled module from the promise's
// `module` once it is there, or compiles `bytes` itself.
window.reflectanceWasm = (function(text) {
  var bytes;
  if (typeof Uint8Array.fromBase64 == "function") {
    bytes = Uint8Array.fromBase64(text);
  } else {
    var binary = atob(text);
    bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  }
  var compiling = WebAssembly.compile(bytes);
  compiling.bytes = bytes;
  compiling.then(function(module) { compiling.module = module; }, function() {});
  return compiling;
})(document.getElementById("program-wasm").textContent);
