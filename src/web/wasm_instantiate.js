// Runs before the program's runtime (--pre-js). Its WebAssembly is already compiling, started
// near the top of the page by wasm_start.js (inline.cmake puts both there); the runtime's own
// loading, which would fetch a file, is replaced by instantiating that module.
Module['instantiateWasm'] = function(imports, receive) {
  window.reflectanceWasm.then(function(module) {
    return WebAssembly.instantiate(module, imports).then(function(instance) { receive(instance, module); });
  });
  return {};
};
