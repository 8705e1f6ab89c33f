// Runs before the program's runtime (--pre-js). The program's WebAssembly is in the page as Base64
// text, in the comment that inline.cmake writes just before the program's script; the runtime's
// own loading, which would fetch a file, is replaced by decoding that text and compiling and
// instantiating the module here and now, so that the program starts within this script. Compiling
// is quick, as the browser compiles each function only when it is first called. A browser that
// refuses to compile synchronously gets the module asynchronously instead.
Module['instantiateWasm'] = function(imports, receive) {
  var comment = document.getElementById('program').previousSibling, text = comment.data, bytes;
  comment.remove();  // its text, most of the page, is not needed again
  if (typeof Uint8Array.fromBase64 == 'function') {
    bytes = Uint8Array.fromBase64(text);
  } else {
    var binary = atob(text);
    bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  }
  var module;
  try {
    module = new WebAssembly.Module(bytes);
  } catch (e) {
    if (!(e instanceof RangeError)) throw e;
    WebAssembly.instantiate(bytes, imports).then(function(result) { receive(result.instance, result.module); });
    return {};
  }
  var instance = new WebAssembly.Instance(module, imports);
  receive(instance, module);
  return instance.exports;
};
