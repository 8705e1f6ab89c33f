// What the page asks of the program (the bridge's calls) and the program's life, which every
// other part of the page checks.
export var $ = function (id) { return document.getElementById(id); };

// Running once the program's runtime is ready; ended once the program has ended (Esc, q or Q),
// after which no control reaches it. Set by the runtime's callbacks (start.js).
export var running = false, ended = false;
export function program_running() { running = true; }
export function program_ended() { ended = true; }

// The state and its readouts, as the program gives them: n, direction, normal, brewster and
// critical (null in direction 1), the figures as text.
export function program_state() {
  return JSON.parse(Module.UTF8ToString(Module._web_state()));
}
// The range of n, as the program's rule has it: lowest, highest and the start, as text. Asked
// once: the rule never changes, and the link asks with every frame until the state leaves the start.
var range = null;
export function n_range() {
  return range || (range = JSON.parse(Module.UTF8ToString(Module._web_n_range())));
}

// Writes a text as UTF-8 bytes into one of the program's fixed buffers, at `at`, `capacity`
// bytes long: returns its length in bytes, or -1, writing nothing, when it does not fit.
export function write_text(text, at, capacity) {
  var bytes = new TextEncoder().encode(text);
  if (bytes.length > capacity) return -1;
  Module.HEAPU8.set(bytes, at);
  return bytes.length;
}
