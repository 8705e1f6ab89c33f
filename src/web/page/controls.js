// The controls of the state: the keys that reach the program, n − and n +, the directions, the
// teaching marks and the n field. Keys typed in the lesson's and the films' controls stay there.
import { $, ended, n_range, running, write_text } from "./program.js";
import { say } from "./language.js";
import { refresh } from "./readings.js";
import { slider } from "./probe.js";

var field = $("n-field"), message = $("n-message"), qr = $("qr");

// The program's keys reach it through GLUT, which listens on the window; typing in the fields,
// moving between the controls and anything after the end are kept from it. GLUT names a
// character key by its place on a US keyboard (Shift+1 would be "1"); the window's GLUT takes
// the character typed, so character keys go to the same callback here with that character.
// While the link's QR code is shown, every key is the dialog's: Esc closes it, and ends nothing.
function guard(e) {
  if (ended || qr.open || e.target === field || e.target === slider ||
      (e.target.closest && e.target.closest("#lesson, #films, #runs, #bench")) || e.key === "Tab" || e.key === "Enter" || e.key === " ") {
    e.stopImmediatePropagation();
    return;
  }
  // GLUT hands the arrows to the program's own callback: from other media they first go back
  // to air and one medium, as web_key() does for the character keys.
  if (e.type === "keydown" && /^Arrow(Up|Down|Left|Right)$/.test(e.key) && running) Module._web_chart_pair();
  if (e.key.length === 1 && !e.ctrlKey && !e.altKey && !e.metaKey) {
    e.stopImmediatePropagation();
    e.preventDefault();
    if (e.type === "keydown" && e.key.charCodeAt(0) < 256) Module._web_key(e.key.charCodeAt(0));
  }
}
window.addEventListener("keydown", guard, true);
window.addEventListener("keyup", guard, true);

// A control held down repeats like a held key: at once, then after a pause at a steady rate.
function holdable(button, action) {
  var pause = null, repeat = null;
  function stop() { clearTimeout(pause); clearInterval(repeat); pause = repeat = null; }
  button.addEventListener("pointerdown", function (e) {
    if (e.button !== 0 || ended) return;
    e.preventDefault();
    if (button.setPointerCapture) button.setPointerCapture(e.pointerId);
    stop();
    action();
    pause = setTimeout(function () { repeat = setInterval(action, 50); }, 400);
  });
  ["pointerup", "pointercancel", "lostpointercapture"].forEach(function (type) {
    button.addEventListener(type, stop);
  });
  // Enter or Space on a focused button: one step.
  button.addEventListener("click", function (e) { if (e.detail === 0 && !ended) action(); });
}
holdable($("n-plus"), function () { Module._web_step_n(1); });
holdable($("n-minus"), function () { Module._web_step_n(-1); });
// The teaching marks: a layer that C++ draws over the chart, and the download holds.
export var marks_on = false;
export function show_marks(on) {
  marks_on = on;
  $("marks").setAttribute("aria-pressed", on);
  Module._web_marks(on ? 1 : 0);
}
$("marks").addEventListener("click", function () {
  if (ended) return;
  show_marks(!marks_on);
  refresh();
});
$("direction-1").addEventListener("click", function () { if (!ended) Module._web_set_direction(1); });
$("direction-2").addEventListener("click", function () { if (!ended) Module._web_set_direction(2); });

// Hands a typed n to C++ as UTF-8 bytes with their length, into its fixed buffer; a text
// longer than that never gets there. True when the program took it.
export function set_n(text) {
  var at = Module._web_n_text();
  var length = text.length > field.maxLength ? -1 : write_text(text, at, Module._web_n_text_capacity());
  return length >= 0 && Module._web_set_n(at, length) === 1;
}

$("n-form").addEventListener("submit", function (e) {
  e.preventDefault();
  if (ended) return;
  // A text longer than the field takes (pasted, or set by a script) never reaches C++.
  var text = field.value, ok = false, why = "bad";
  if (text.length <= field.maxLength) ok = set_n(text);
  else why = "long";
  var range = n_range();
  say(message, ok ? "good" : why, { max: field.maxLength, lowest: range.lowest, highest: range.highest });
  message.className = ok ? "good" : "";
  field.setAttribute("aria-invalid", ok ? "false" : "true");
});
