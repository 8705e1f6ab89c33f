// The stack of thin films: its fields, its layers' rows, the presets, one layer's slider and
// the colours. C++ reads every text as reflectance-export's options and writes the stack back;
// nothing here asks the program anything until the films are first shown.
import { $, ended, write_text } from "./program.js";
import { say, t } from "./language.js";
import { fill } from "./readings.js";

var form = $("films-form"), rows = $("films-layers"), template = $("films-layer-row");
var message = $("films-message"), slider = $("films-slider"), slide_layer = $("films-slide-layer");
// The fields of the nine texts in C++'s order; the layers come from the rows.
var fields = ["films-light", null, "films-substrate", "films-back", "films-wavelength", "films-angle",
              "films-view", "films-vary", "films-max"];

// The presets, as C++ keeps them (bridge::films_presets_json), read when one is first picked.
var presets = null;

// Hands the nine texts to C++, one after another in its buffer: null when shown, else the
// refusal, the key of its text and its blanks' values.
export function set_films(texts) {
  var at = Module._web_films_text(), capacity = Module._web_films_text_capacity(), lengths = [], used = 0;
  for (var k = 0; k < 9; k++) {
    var length = write_text(texts[k], at + used, capacity - used);
    if (length < 0) return { text: "long", max: String(capacity) };
    lengths.push(length);
    used += length;
  }
  var refusal = Module.UTF8ToString(Module._web_set_films.apply(null, lengths));
  return refusal ? JSON.parse(refusal) : null;
}

function layers_text() {
  return Array.prototype.map.call(rows.children, function (row) {
    return row.querySelector(".films-medium").value + ":" + row.querySelector(".films-nm").value;
  }).join(",");
}
function texts_of_fields() {
  return fields.map(function (id) { return id ? $(id).value : layers_text(); });
}
function label_row(row) {
  row.querySelectorAll("[data-text]").forEach(function (el) { el.textContent = t[el.dataset.text]; });
  row.querySelector(".films-medium").setAttribute("aria-label", t.filmsMedium);
  row.querySelector(".films-nm").setAttribute("aria-label", t.filmsThickness);
}
function add_row(item) {
  var row = template.content.firstElementChild.cloneNode(true);
  var colon = item.lastIndexOf(":");
  row.querySelector(".films-medium").value = colon >= 0 ? item.slice(0, colon) : item;
  row.querySelector(".films-nm").value = colon >= 0 ? item.slice(colon + 1) : "";
  row.querySelector(".films-up").addEventListener("click", function () {
    if (row.previousElementSibling) rows.insertBefore(row, row.previousElementSibling);
  });
  row.querySelector(".films-down").addEventListener("click", function () {
    if (row.nextElementSibling) rows.insertBefore(row.nextElementSibling, row);
  });
  row.querySelector(".films-remove").addEventListener("click", function () { row.remove(); });
  label_row(row);
  rows.appendChild(row);
}
// The rows from the stack as C++ wrote it back: each layer by its medium's name or index.
function fill_rows(items) {
  rows.textContent = "";
  items.forEach(add_row);
}

// Shows the texts; the fields and the rows then hold what was shown.
export function show_films(texts) {
  if (ended) return false;
  var problem = set_films(texts);
  say(message, problem ? "filmsBad" : "filmsGood", { why: problem || "" });
  if (problem) return false;
  fields.forEach(function (id, k) { if (id) $(id).value = texts[k]; });
  return true;
}
form.addEventListener("submit", function (e) {
  e.preventDefault();
  show_films(texts_of_fields());
});
// The panel opens and closes; its contents are laid out only once it is open.
$("films-open").addEventListener("click", function (e) {
  var open = $("films").hidden;
  $("films").hidden = !open;
  e.target.setAttribute("aria-expanded", open);
});
$("films-add").addEventListener("click", function () { add_row(""); });
$("films-off").addEventListener("click", function () { if (!ended) Module._web_chart_pair(); });
$("films-preset").addEventListener("change", function (e) {
  if (ended) return;
  presets = presets || JSON.parse(Module.UTF8ToString(Module._web_films_presets()));
  var preset = presets[e.target.value];
  if (preset) show_films(preset.texts);
});
slide_layer.addEventListener("input", function () { follow_slider(); });
// The slider sets one layer's thickness, and the chart follows it as it moves.
slider.addEventListener("input", function () {
  if (!ended) Module._web_layer_thickness(+slide_layer.value, +slider.value);
});

var shown = null, rows_of = null;
function follow_slider() {
  if (!shown) return;
  var k = Math.min(Math.max(+slide_layer.value || 1, 1), Math.max(shown.count, 1));
  $("films-slider-label").textContent = fill(t.filmsSlider, { k: k });
  slide_layer.max = String(Math.max(shown.count, 1));
  slider.disabled = shown.count === 0;
  if (shown.count === 0) return;
  var nm = +shown.thickness[k - 1];
  slider.max = String(Math.max(1000, 2 * nm));
  if (document.activeElement !== slider) slider.value = String(nm);
  $("films-thickness").textContent = shown.thickness[k - 1] + " nm";
}
// The stack shown, following every frame: the rows once the stack's layers change from
// elsewhere than the slider, the slider, and the colours.
export function films_state(now) {
  shown = now.films || null;
  follow_probe();
  if (!shown) return;
  // The rows follow the stack shown (the slider's thickness too), but for a field being typed in.
  var items = shown.items.join();
  if (items !== rows_of) {
    if (rows.children.length !== shown.items.length) fill_rows(shown.items);
    else Array.prototype.forEach.call(rows.children, function (row, k) {
      var colon = shown.items[k].lastIndexOf(":");
      [[".films-medium", shown.items[k].slice(0, colon)], [".films-nm", shown.items[k].slice(colon + 1)]]
        .forEach(function (f) {
          var field = row.querySelector(f[0]);
          if (field !== document.activeElement) field.value = f[1];
        });
    });
  }
  rows_of = items;
  follow_slider();
  [["reflected", "films-reflected"], ["transmitted", "films-transmitted"]].forEach(function (c) {
    var colour = shown[c[0]];
    $(c[1]).style.background = colour || "transparent";
    $(c[1] + "-text").textContent = colour || fill(t.filmsNoColour, { why: shown[c[0] + "_why"] });
  });
}
// The spectrum view of the stack in the fields, for a spectrum measured: true when it is shown.
export function show_spectrum_view() {
  if ($("films").hidden) $("films-open").click();
  if (shown && shown.view === "spectrum") return true;
  $("films-view").value = "spectrum";
  return show_films(texts_of_fields());
}
// The probe's range for a view of films against the wavelength or a thickness, [lowest,
// highest], or null for the views against the angle.
export function probe_range() {
  return shown && /^(spectrum|thickness)/.test(shown.view) ? [+shown.lowest, +shown.highest] : null;
}
function follow_probe() {
  var range = probe_range() || [0, 90], probe = $("probe-angle");
  if (probe.min === String(range[0]) && probe.max === String(range[1])) return;
  probe.min = String(range[0]);
  probe.max = String(range[1]);
}

// The chart's text alternative for films: the stack, the view and the colours.
export function films_text(view) {
  return fill(t.filmsText, { line: shown.line, view: view,
                             reflected: $("films-reflected-text").textContent,
                             transmitted: $("films-transmitted-text").textContent });
}
export function films_language() {
  Array.prototype.forEach.call(rows.children, label_row);
  if (shown) films_state({ films: shown });
}
