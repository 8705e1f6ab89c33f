// Measurements: a file picked, dropped or kept from before, read and drawn by the program,
// listed and fitted; and the empty measurement sheet to fill in.
import { $, ended, program_state } from "./program.js";
import { lang, say } from "./language.js";
import { fit_chart, layout } from "./chart.js";
import { describe_chart } from "./readings.js";
import { set_n } from "./controls.js";
import { save_csv } from "./downloads.js";
import { read_spectrum } from "./film_scan.js";
import { apply_bench, bench_state, on_bench, set_bench_state, show_bench, show_runs } from "./bench.js";

// Measurements: a file picked or dropped on the page is read by the C++ reader, drawn by the
// chart's points layer, listed, and fitted; a problem is shown beside the picker and changes
// nothing.
var data_message = $("data-message"), fit_apply = $("fit-apply");
export var fit = $("fit");
// A long file is drawn and fitted whole but listed only in part: ten thousand table rows
// would hold the page still for most of a second. Printed, fewer: the rows that fit on the
// A4 page below the chart, the readouts and the fit's longest text. Each footer says how
// many more there are, one on the screen and one on paper.
var listed = 100, printed = 20;
function show_data() {
  var rows = JSON.parse(Module.UTF8ToString(Module._web_data_rows(listed)));
  var table = $("data-table"), body = table.tBodies[0], count = Module._web_data_count();
  body.textContent = "";
  rows.forEach(function (row, k) {
    var tr = body.insertRow();
    if (k >= printed) tr.className = "on-screen";
    row.forEach(function (cell) { tr.insertCell().textContent = cell; });
  });
  [listed, printed].forEach(function (shown, k) {
    var more = table.tFoot.rows[k];
    more.hidden = count <= shown;
    say(more.cells[0], "dataMore", { c: count - shown });
  });
  table.hidden = $("data-clear").hidden = count === 0;
  refit();
}
// The fit follows the direction; its button sets n to the fit rounded to the chart's step.
// It runs in a task of its own after the next frame, so that the chart with its points (or a
// new direction) is shown first and input is taken between the two; #fit is aria-busy until
// then.
export var fitted_direction = null;
var fit_timer = null;
export function refit() {
  clearTimeout(fit_timer);
  fit_timer = null;
  var loaded = !$("data-clear").hidden;
  fit.hidden = !loaded;
  fit_apply.hidden = true;
  fit.removeAttribute("aria-busy");
  if (!loaded) return;
  fitted_direction = program_state().direction;
  fit.setAttribute("aria-busy", "true");
  requestAnimationFrame(function () {
    clearTimeout(fit_timer);
    fit_timer = setTimeout(function () {
      fit_timer = null;
      fit.textContent = Module.UTF8ToString(Module._web_fit());
      fit.removeAttribute("aria-busy");
      // At the chart's step, as C++ rounds it; the fit gives no n beyond the range, and the
      // field's rule checks it again.
      var n = Module.UTF8ToString(Module._web_fit_n_text());
      fit_apply.hidden = n === "";
      fit_apply.dataset.n = n;
      say(fit_apply, "fitApply", { n: fit_apply.dataset.n });
      describe_chart();
      if (document.fullscreenElement === layout) fit_chart();  // the chart leaves room for it
    }, 0);
  });
}
// The message beside the picker: the page's own text, or the reader's problem, which C++
// words in the page's language and words again when the language changes.
// A spectrum's refusal is C++'s words in both languages, kept here.
export var reader_problem = false;
var spectrum_words = null;
function tell(good, key, subs) {
  reader_problem = false;
  spectrum_words = null;
  say(data_message, key, subs);
  data_message.className = good ? "good" : "";
}
export function tell_problem() {
  var words = spectrum_words;
  tell(false, "");
  reader_problem = true;
  spectrum_words = words;
  data_message.textContent = words ? words[lang] : Module.UTF8ToString(Module._web_data_problem());
}
// The file the bench's controls read again: the one drawn, or a logger's whose runs wait for
// their choice.
var bench_bytes = null;
// True when the bytes were read, and are drawn, listed and fitted.
function read_data(bytes, chosen) {
  if (bytes.length >= Module._web_data_capacity()) {
    tell(false, "dataLarge");
    return false;
  }
  Module.HEAPU8.set(bytes, Module._web_data_buffer());
  var read = Module._web_load_data(bytes.length) === 1;
  var runs = JSON.parse(Module.UTF8ToString(Module._web_data_runs()));
  if (read || runs.length > 0) {
    if (bytes !== bench_bytes) show_runs(runs, chosen);
    bench_bytes = bytes;
    show_bench(true);
  }
  if (!read && runs.length === 0) {
    // The measurements' reader refused it: a spectrometer's spectrum, or else its words.
    var spectrum = read_spectrum(bytes);
    if (spectrum && spectrum.key) {
      tell(true, spectrum.key, spectrum.subs);
      return true;
    }
    if (spectrum) {
      spectrum_words = spectrum.words;
      tell_problem();
      return false;
    }
  }
  if (!read) {
    tell_problem();
    return false;
  }
  show_data();
  tell(true, "dataLoaded", { c: Module._web_data_count() });
  return true;
}
function load_data(file) {
  if (ended || !file) return;
  tell(false, "");
  if (file.size >= Module._web_data_capacity()) {
    tell(false, "dataLarge");
    return;
  }
  file.arrayBuffer().then(function (buffer) {
    var bytes = new Uint8Array(buffer);
    // A new file's runs are its own: none is chosen yet.
    apply_bench({});
    if (read_data(bytes, {})) keep_data(bytes);
    else if (bytes === bench_bytes) keep_data(bytes);
  });
}
// The bench's controls read the same bytes again, which are kept with the choices.
on_bench(function () {
  if (ended || !bench_bytes) return;
  var state = bench_state();
  if (!apply_bench(state.runs)) return;
  tell(false, "");
  read_data(bench_bytes, state.runs);
  keep_data(bench_bytes);
});
// The file read last comes back when the page opens again in this tab, as "Start again" opens
// it after the program ended: its bytes are kept in the session's storage, a character each.
// Where there is none (a private window, file:// in some browsers) or it is full, the file is
// simply not kept.
var kept_name = "reflectance-data", kept_bench = "reflectance-data-bench";
function session() {
  try { return window.sessionStorage; } catch { return null; }
}
// The bytes last kept: a change of the bench's controls keeps its choices beside them without
// writing the same file again (a few milliseconds for a logger's long file).
var kept_bytes = null;
function keep_data(bytes) {
  try {
    if (bytes !== kept_bytes) {
      var text = "";
      for (var at = 0; at < bytes.length; at += 0x8000)
        text += String.fromCharCode.apply(null, bytes.subarray(at, at + 0x8000));
      session().setItem(kept_name, text);
      kept_bytes = bytes;
    }
    session().setItem(kept_bench, JSON.stringify(bench_state()));
  } catch { forget_data(); }  // else the file kept before would come back instead
}
function forget_data() {
  kept_bytes = null;
  try { session().removeItem(kept_name); session().removeItem(kept_bench); } catch { /* nothing kept */ }
}
// After the first frame, which shows the chart without waiting for the file.
export function restore_data() {
  var text = null;
  try { text = session().getItem(kept_name); } catch { text = null; }
  if (!text || ended || !$("data-clear").hidden) return;
  var bytes = new Uint8Array(text.length);
  for (var k = 0; k < text.length; ++k) bytes[k] = text.charCodeAt(k);
  // The bench as it was kept with the file, before the file is read with it.
  var state = null;
  try { state = JSON.parse(session().getItem(kept_bench)); } catch { state = null; }
  if (state) {
    set_bench_state(state);
    if (!apply_bench(state.runs || {})) state = null;
  }
  if (!read_data(bytes, state ? state.runs : {}) && bytes !== bench_bytes) {
    forget_data();
    tell(false, "");
  }
}
$("data-file").addEventListener("change", function (e) { load_data(e.target.files[0]); e.target.value = ""; });
$("data-clear").addEventListener("click", function () {
  if (ended) return;
  Module._web_clear_data();
  forget_data();
  tell(false, "");
  bench_bytes = null;
  show_bench(false);
  show_data();
});
fit_apply.addEventListener("click", function () { if (!ended) set_n(fit_apply.dataset.n); });
document.addEventListener("dragover", function (e) {
  if (e.dataTransfer && [].indexOf.call(e.dataTransfer.types, "Files") >= 0) {
    e.preventDefault();
    document.body.classList.add("dropping");
  }
});
document.addEventListener("dragleave", function () { document.body.classList.remove("dropping"); });
document.addEventListener("drop", function (e) {
  document.body.classList.remove("dropping");
  if (!e.dataTransfer || e.dataTransfer.files.length === 0) return;
  e.preventDefault();
  load_data(e.dataTransfer.files[0]);
});
// The sheet that reflectance-export template writes, in the page's language.
$("data-sheet").addEventListener("click", function () {
  save_csv(Module._web_sheet(lang === "en" ? 1 : 0), Module._web_sheet_length(), "reflectance-sheet.csv");
});
