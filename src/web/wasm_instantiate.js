// Runs before the program's runtime (--pre-js). Its WebAssembly has been compiling since near the
// top of the page, started by wasm_start.js (inline.cmake puts both there); the runtime's own
// loading, which would fetch a file, is replaced by instantiating that module here and now, so
// that the program starts within this script. The browser hands over a finished compilation only
// between tasks, which the page's parsing may not yet have allowed: the module is then compiled
// here from the same bytes, in a few milliseconds, rather than waiting for the parsing to end.
Module['instantiateWasm'] = function(imports, receive) {
  var compiling = window.reflectanceWasm;
  var module = compiling.module || new WebAssembly.Module(compiling.bytes);
  compiling.bytes = null;
  var instance = new WebAssembly.Instance(module, imports);
  receive(instance, module);
  return instance.exports;
};
