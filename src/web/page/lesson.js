// The lesson's controls: the quantity shown (the view) and any two media, n1, n2 and κ2, typed
// as numbers or as the named media's names. C++ checks every value as reflectance-export's --n1, --n2 and
// --k2, and chooses the display pass.
import { $, ended, program_state, write_text } from "./program.js";
import { say, t } from "./language.js";
import { fill, view_label } from "./readings.js";
import { probe, show_probe, slider } from "./probe.js";

var view_buttons = document.querySelectorAll("#view-switch button");
var media_fields = [$("n1-field"), $("n2-field"), $("k2-field")];
var media_message = $("media-message");
var named_media = null;  // from the bridge, once the first frame is shown (lesson_ready)

// A view by its name, as the buttons and the link give it: C++ reads it as reflectance-export's
// --view. True when shown.
export function set_view(name) {
  var length = write_text(name, Module._web_view_text(), Module._web_view_text_capacity());
  return length >= 0 && Module._web_set_view(length) === 1;
}
view_buttons.forEach(function (button) {
  button.addEventListener("click", function () { if (!ended) set_view(button.dataset.view); });
});

// Hands the three texts to C++ as UTF-8 bytes into its fixed buffers, an empty text for an index
// not given; one longer than a buffer never gets there. 1 when the program took them, else the
// bridge's negative number for the index at fault.
export function set_media(texts) {
  var capacity = Module._web_media_text_capacity(), lengths = [];
  for (var k = 0; k < 3; k++) {
    var length = write_text(texts[k], Module._web_media_text(k), capacity);
    if (length < 0) return -1 - k;
    lengths.push(length);
  }
  return Module._web_set_media(lengths[0], lengths[1], lengths[2]);
}
var media_problems = { "-1": "badN1", "-2": "badN2", "-3": "badK2", "-4": "namedK2" };
// True when the text names a medium, as C++ reads names (any letter case, the Japanese names).
function names_medium(text) {
  var length = write_text(text, Module._web_media_text(1), Module._web_media_text_capacity());
  return length >= 0 && Module._web_medium_named(length) === 1;
}
$("media-form").addEventListener("submit", function (e) {
  e.preventDefault();
  if (ended) return;
  // The texts as typed: C++ decides what they are.
  var texts = media_fields.map(function (f) { return f.value; });
  // A medium named in n2 gives κ2, whose field then empties.
  if (names_medium(texts[1])) texts[2] = media_fields[2].value = "";
  var long = media_fields.filter(function (f) { return f.value.length > f.maxLength; })[0];
  var got = long ? 0 : set_media(texts);
  var bad = long ? media_fields.indexOf(long) : got === 1 ? -1 : got === -4 ? 2 : -got - 1;
  say(media_message, long ? "long" : got === 1 ? "good" : media_problems[got],
      { max: long ? long.maxLength : 0, names: named_list(got === -1) });
  media_message.className = got === 1 ? "good" : "";
  media_fields.forEach(function (f, k) { f.setAttribute("aria-invalid", k === bad ? "true" : "false"); });
});
$("chart-pair").addEventListener("click", function () {
  if (!ended) Module._web_chart_pair();
});

// The named media offered in the fields' lists and listed below them, in the page's language.
function medium_label(m) {
  return fill(t.mediumName, { ja: m.ja, name: m.name });
}
export function lesson_language() {
  if (!named_media) return;
  [["n1-named", true], ["n2-named", false]].forEach(function (list) {
    var datalist = $(list[0]);
    datalist.textContent = "";
    named_media.forEach(function (m) {
      if (list[1] && !m.n1) return;
      var option = document.createElement("option");
      option.value = m.name;
      option.label = fill(t.mediumOption, { ja: m.ja, index: m.n + (m.k !== "0" ? " + " + m.k + "i" : "") });
      datalist.appendChild(option);
    });
  });
  var names = function (clear) {
    return named_media.filter(function (m) { return m.n1 === clear; }).map(medium_label)
      .join(t.listComma);
  };
  $("media-names").textContent = fill(t.mediaNames, { clear: names(true), metals: names(false) });
  // A refusal of n1 or n2 lists the names again in this language.
  var said = media_message.dataset.say;
  if (said === "badN1" || said === "badN2") say(media_message, said, { max: 0, names: named_list(said === "badN1") });
}
// The names that n1 (the clear media) or n2 (all) takes, in the page's language.
function named_list(clear) {
  return (named_media || []).filter(function (m) { return !clear || m.n1; }).map(medium_label)
    .join(t.listComma);
}
// After the first frame: the lists of named media and the fields with the media shown.
export function lesson_ready() {
  named_media = JSON.parse(Module.UTF8ToString(Module._web_named_media()));
  lesson_language();
  fill_media(program_state());
}
// The fields follow the media shown, the keys' pair included, unless one is being typed in.
var media_filled = null;
function fill_media(now) {
  var shown = [now.n1, now.n2, now.k2];
  if (!named_media || shown.join() === media_filled || media_fields.indexOf(document.activeElement) >= 0) return;
  media_filled = shown.join();
  media_fields.forEach(function (f, k) { f.value = shown[k]; });
}

// The view's values at the probe's angle, as the bridge names them for the text that shows them;
// an imaginary part is written with its sign apart.
export function probe_text(v) {
  var signed = function (x) { return x.charAt(0) === "-" ? fill(t.negative, { x: x.slice(1) }) : fill(t.positive, { x: x }); };
  ["si", "pi"].forEach(function (key) { if (key in v) v[key] = signed(v[key]); });
  return v;
}

// The view and the media beside the chart, following every frame.
var lesson_shown = null;
export function show_lesson(now) {
  fill_media(now);
  // The probe's values are of the view and the media given that they were read for: read again
  // while the probe is in use, else gone. (Those of the keys' pair stay, as they always did.)
  var shown = [now.view, now.media].concat(now.media ? [now.n1, now.n2, now.k2] : []).join();
  if (lesson_shown !== null && shown !== lesson_shown && probe.textContent) {
    if (document.activeElement === slider) show_probe(+slider.value);
    else {
      say(probe, "");
      slider.removeAttribute("aria-valuetext");
    }
  }
  lesson_shown = shown;
  view_buttons.forEach(function (button) { button.setAttribute("aria-pressed", button.dataset.view === now.view); });
  $("status").hidden = now.media;
  $("media-status").hidden = !now.media;
  $("media-now").textContent = fill(t.mediaText, { n1: now.n1, n2: now.n2, k2: now.k2 });
  $("view-status").hidden = now.view === "R";
  $("view-now").textContent = view_label(now);
  $("colour-third").hidden = now.view === "amplitude";
  $("colour-average").textContent = now.view === "phase" ? t.colourDifference : t.colourAverage;
  // The readouts of the media shown: those of the keys' pair, or the angles that apply.
  var a = now.media ? now.angles : { normal: now.normal, brewster: now.brewster, critical: now.critical, principal: null };
  $("normal").textContent = a.normal;
  [["brewster", a.brewster], ["critical", a.critical], ["principal", a.principal]].forEach(function (r) {
    $(r[0]).textContent = r[1] || "";
    document.querySelectorAll("." + r[0]).forEach(function (el) { el.hidden = r[1] === null; });
  });
}
