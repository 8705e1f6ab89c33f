// The bench beside the measurements: a data logger's runs, each said to be s, p or unpolarised
// light, and the fit's options. Shown once a file is given; C++ reads every control
// (bridge::set_bench) and words what it refuses.
import { $, write_text } from "./program.js";
import { say } from "./language.js";

var runs_box = $("runs"), runs_list = $("runs-list"), bench = $("bench"), bench_message = $("bench-message");
var switches = ["bench-scale", "bench-offset", "bench-angle", "bench-relative", "bench-curve"].map($);
var texts = ["bench-floor", "bench-ceiling", "bench-index"].map($);
var known = $("bench-known");
var kinds = [["", "runNone"], ["s", "runS"], ["p", "runP"], ["u", "runUnpolarised"]];

// The runs of the file last given, [{name, rows}], each with its choice ("" none, s, p or u);
// a list of one run or none is not shown, since such a file needs no choice.
var runs = [];
export function show_runs(found, chosen) {
  runs = found;
  runs_list.textContent = "";
  found.forEach(function (run, k) {
    var li = document.createElement("li"), label = document.createElement("label");
    var select = document.createElement("select");
    label.htmlFor = select.id = "run-" + k;
    say(label, "dataRunRows", { name: run.name, c: run.rows });
    kinds.forEach(function (kind) {
      var option = document.createElement("option");
      option.value = kind[0];
      option.dataset.text = kind[1];
      say(option, kind[1]);
      select.appendChild(option);
    });
    select.value = (chosen && chosen[run.name]) || "";
    li.append(label, " ", select);
    runs_list.appendChild(li);
  });
  runs_box.hidden = found.length < 2;
}
export function show_bench(on) {
  bench.hidden = !on;
  if (!on) runs_box.hidden = true;
}

// The controls as the page keeps them with the file.
export function bench_state() {
  var chosen = {};
  runs.forEach(function (run, k) {
    var v = $("run-" + k).value;
    if (v) chosen[run.name] = v;
  });
  return {
    runs: chosen,
    switches: switches.map(function (box) { return box.checked; }),
    texts: texts.map(function (field) { return field.value; }),
    known: known.value
  };
}
export function set_bench_state(state) {
  switches.forEach(function (box, k) { box.checked = !!(state.switches && state.switches[k]); });
  texts.forEach(function (field, k) { field.value = (state.texts && state.texts[k]) || ""; });
  known.value = state.known || "0";
}

// The controls into C++, the runs of `chosen` by name: true when taken, else the message says
// which is wrong and nothing changed.
export function apply_bench(chosen) {
  var names = { s: "", p: "", u: "" };
  Object.keys(chosen).forEach(function (name) { if (!names[chosen[name]]) names[chosen[name]] = name; });
  var values = [names.s, names.p, names.u].concat(texts.map(function (field) { return field.value; }));
  var capacity = Module._web_bench_text_capacity(), lengths = [];
  for (var k = 0; k < values.length; k++) lengths.push(write_text(values[k], Module._web_bench_text(k), capacity));
  var bits = 0;
  switches.forEach(function (box, k) { if (box.checked) bits |= 1 << k; });
  var key = Module.UTF8ToString(Module._web_set_bench(bits, Number(known.value), lengths[0], lengths[1], lengths[2],
                                                      lengths[3], lengths[4], lengths[5]));
  say(bench_message, key);
  return key === "";
}

// A control changed: `changed` reads the file again with them.
export function on_bench(changed) {
  runs_list.addEventListener("change", changed);
  $("bench-form").addEventListener("change", changed);
  $("bench-form").addEventListener("submit", function (e) {
    e.preventDefault();
    changed();
  });
}
