// What the page asks of the program (the bridge's calls) and the program's life, which every
// other part of the page checks.
var $ = function (id) { return document.getElementById(id); };

// Running once the program's runtime is ready; ended once the program has ended (Esc, q or Q),
// after which no control reaches it.
var running = false, ended = false;

// The state and its readouts, as the program gives them: n, direction, normal, brewster and
// critical (null in direction 1), the figures as text.
function program_state() {
  return JSON.parse(Module.UTF8ToString(Module._web_state()));
}
// The range of n, as the program's rule has it: lowest, highest and the start, as text.
function n_range() {
  return JSON.parse(Module.UTF8ToString(Module._web_n_range()));
}
