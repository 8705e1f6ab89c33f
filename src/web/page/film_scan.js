// A spectrometer's spectrum: a file the measurements' reader refuses and the spectrum's reader
// takes is drawn over the films' spectrum view, a dark and a reference spectrum and the
// reference's medium make raw counts reflectance, and a layer of the films' stack is fitted to
// it. C++ reads and fits (bridge/film_scan.h) and words each answer in both languages, which
// this module keeps, to say them again when the language changes.
import { $, ended, write_text } from "./program.js";
import { lang, say } from "./language.js";
import { show_spectrum_view } from "./films.js";

var box = $("spectrum"), message = $("spectrum-message"), report = $("spectrum-report");
var fit_button = $("spectrum-fit");
// The words of C++ shown in `message` and `report`, {ja, en}, or null.
var message_words = null, report_words = null;

function show_words(el, words) {
  el.textContent = words ? [].concat(words[lang]).join("\n") : "";
}
export function spectrum_language() {
  if (message_words) show_words(message, message_words);
  show_words(report, report_words);
}
function tell(key, subs) {
  message_words = null;
  say(message, key, subs);
}
function tell_words(words) {
  say(message, "");
  message_words = words;
  show_words(message, words);
}
// The state's line below the files: drawn, or why not.
function follow() {
  var now = JSON.parse(Module.UTF8ToString(Module._web_spectrum()));
  var view = show_spectrum_view(), films = JSON.parse(Module.UTF8ToString(Module._web_state())).films;
  $("spectrum-layer").max = String(films ? Math.max(films.count, 1) : 1);
  if (now.why) tell_words(now.why);
  else tell(view ? "spectrumDrawn" : "spectrumSetStack");
  return now;
}
function unit_text(unit) {
  return { text: unit === "counts" ? "spectrumUnitCounts" : unit === "percent" ? "spectrumUnitPercent"
                                                                                : "spectrumUnitFraction" };
}
function read(which, bytes) {
  Module.HEAPU8.set(bytes, Module._web_data_buffer());
  return JSON.parse(Module.UTF8ToString(Module._web_load_spectrum(which, bytes.length)));
}
// The bytes of a file given on the data panel, which the measurements' reader refused: null
// when they are no spectrum either (the measurements' words then stand), else how the data
// panel says it: {key, subs} of the page's texts, or {words} of C++.
export function read_spectrum(bytes) {
  if (ended || bytes.length >= Module._web_data_capacity()) return null;
  var answer = read(0, bytes);
  if (!answer.ok) return answer.header ? { words: answer } : null;
  box.hidden = false;
  report_words = null;
  show_words(report, null);
  follow();
  return { key: "spectrumRead", subs: { rows: answer.rows, from: answer.from, to: answer.to,
                                        unit: unit_text(answer.unit) } };
}
// The dark and the reference spectrum, picked beside the fit.
[["spectrum-dark", 1], ["spectrum-reference", 2]].forEach(function (input) {
  $(input[0]).addEventListener("change", function (e) {
    var file = e.target.files[0];
    e.target.value = "";
    if (ended || !file) return;
    if (file.size >= Module._web_data_capacity()) { tell("dataLarge"); return; }
    file.arrayBuffer().then(function (buffer) {
      var answer = read(input[1], new Uint8Array(buffer));
      if (!answer.ok) { tell_words(answer); return; }
      follow();
    });
  });
});
$("spectrum-medium").addEventListener("change", function (e) {
  if (ended) return;
  var length = write_text(e.target.value, Module._web_spectrum_text(), Module._web_spectrum_text_capacity());
  var refusal = Module.UTF8ToString(Module._web_set_reference_medium(length < 0 ? 0 : length));
  if (length < 0) refusal = "";
  if (refusal) tell_words(JSON.parse(refusal));
  else follow();
});
// The fit runs in a task of its own after the next frame, so that the button's press shows
// first; #spectrum-report is aria-busy until its lines are in.
fit_button.addEventListener("click", function () {
  if (ended) return;
  report.setAttribute("aria-busy", "true");
  requestAnimationFrame(function () {
    setTimeout(function () {
      report.removeAttribute("aria-busy");
      if (ended) return;
      var answer = JSON.parse(Module.UTF8ToString(Module._web_fit_spectrum(
        Math.max(1, Math.floor(+$("spectrum-layer").value) || 1), $("spectrum-index").checked ? 1 : 0,
        $("spectrum-scale").checked ? 1 : 0)));
      report_words = answer.ok ? answer : { ja: answer.ja, en: answer.en };
      show_words(report, report_words);
      if (answer.ok) follow();
    }, 0);
  });
});
$("spectrum-clear").addEventListener("click", function () {
  if (ended) return;
  Module._web_clear_spectrum();
  box.hidden = true;
  message_words = report_words = null;
  say(message, "");
  show_words(report, null);
});
