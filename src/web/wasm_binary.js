// Runs before the program's runtime (--pre-js). The program's WebAssembly is in the page as Base64
// text, in the element #program-wasm that inline.cmake writes; it is decoded here into
// Module.wasmBinary, which the runtime compiles as it is. Decoding the text directly is much
// faster than reading it back through fetch() of a data: URL, and needs no request at all.
if (!Module['wasmBinary']) {
  Module['wasmBinary'] = (function(text) {
    if (typeof Uint8Array.fromBase64 == 'function') return Uint8Array.fromBase64(text);
    var binary = atob(text), bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  })(document.getElementById('program-wasm').textContent);
}
