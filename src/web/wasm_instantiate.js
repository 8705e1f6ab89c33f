// Runs before the program's runtime (--pre-js). Its WebAssembly is already compiling, started
// near the top of the page by wasm_start.js (inline.cmake puts both there); the runtime's own
// loading, which would fetch a file, is replaced by instantiating that module. As a rule it is
// compiled by the time this script runs, and the program then starts within this script; if not,
// it starts when compiling ends.
Module['instantiateWasm'] = function(imports, receive) {
  var compiling = window.reflectanceWasm;
  if (compiling.module) {
    var instance = new WebAssembly.Instance(compiling.module, imports);
    receive(instance, compiling.module);
    return instance.exports;
  }
  compiling.then(function(module) {
    return WebAssembly.instantiate(module, imports).then(function(instance) { receive(instance, module); });
  });
  return {};
};
