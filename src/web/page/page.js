// The page around the chart: its language, size, controls, readouts, probe, measurements and
// downloads, and the program's start.
var $ = function (id) { return document.getElementById(id); };

// A link opens a state: "#n=1.52&dir=2&marks=1&lang=en" (the fragment, so that it works from
// file:// and from any server), every part optional. Read here for the language, which the
// page needs before the program runs; the rest is applied with the first frame (open_link).
var linked = location.hash.length > 1;
var link = { fields: {}, ok: true };
if (linked) {
  location.hash.slice(1).split("&").forEach(function (pair) {
    var eq = pair.indexOf("="), key = eq < 0 ? pair : pair.slice(0, eq);
    if (["n", "dir", "marks", "lang"].indexOf(key) < 0 || eq < 0 || key in link.fields) link.ok = false;
    else {
      try { link.fields[key] = decodeURIComponent(pair.slice(eq + 1)); } catch (e) { link.ok = false; }
    }
  });
  var allowed = { dir: ["1", "2"], marks: ["0", "1"], lang: ["ja", "en"] };
  Object.keys(allowed).forEach(function (key) {
    if (key in link.fields && allowed[key].indexOf(link.fields[key]) < 0) link.ok = false;
  });
}

// The language: the link's, else the one picked on this page before (kept in the browser's
// local storage, never sent anywhere), else Japanese for a browser that prefers Japanese and
// English for any other.
var storage = null;
try { storage = window.localStorage; } catch (e) { storage = null; }
function remembered() {
  try { var l = storage && storage.getItem("reflectance-lang"); return l === "ja" || l === "en" ? l : null; }
  catch (e) { return null; }
}
var prefs = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || "ja"];
var lang_in_link = link.ok && "lang" in link.fields;
var lang = lang_in_link ? link.fields.lang : remembered() || (/^ja\b/i.test(prefs[0] || "") ? "ja" : "en");
var t = texts[lang];
// A text the page shows for a while is set through say(), so that a change of language can
// say it again in the other.
function say(el, key, subs) {
  el.dataset.say = key;
  el.dataset.subs = JSON.stringify(subs || {});
  var text = key ? t[key] : "";
  Object.keys(subs || {}).forEach(function (k) { text = text.replace("{" + k + "}", subs[k]); });
  el.textContent = text;
}
function apply_language() {
  t = texts[lang];
  document.documentElement.lang = lang;
  document.title = t.title;
  document.querySelectorAll("[data-text]").forEach(function (el) { el.textContent = t[el.dataset.text]; });
  document.querySelectorAll("[data-say]").forEach(function (el) {
    if (el.dataset.say) say(el, el.dataset.say, JSON.parse(el.dataset.subs));
  });
  $("lang-ja").setAttribute("aria-pressed", lang === "ja");
  $("lang-en").setAttribute("aria-pressed", lang === "en");
  if (probe.textContent) slider.setAttribute("aria-valuetext", probe.textContent);
  describe_chart();
}
var canvas = $("chart"), stage = $("stage"), field = $("n-field"), message = $("n-message");
var slider = $("probe-angle"), probe = $("probe");
apply_language();
var ended = false;

// The chart's size on the page. By default a whole number of device pixels for each of its
// pixels: the largest at which it fits beside (or, in a narrow window, above) the panel, and
// never less than 1. Scaled to the screen (#scale, and always in full screen), it takes the
// largest size at which it fits beside the panel or above the state and the readouts, whichever
// is larger: a whole number of device pixels from 2 on, any size between 1 and 2. The canvas
// keeps the program's pixels and the browser samples them nearest-neighbour (pixelated), so
// each pixel covers at least one device pixel and no colour is blended.
var layout = $("layout"), panel = $("panel"), scale_on = false;
// The program's drawing area and the plot's box in it, from the bridge (use_geometry); null
// until the program is ready.
var geometry = null;
function arrange(below) {
  layout.classList.toggle("below", below);
  layout.classList.toggle("beside", !below);
}
function fit_chart() {
  if (!geometry) return;  // sized when the program is ready
  var width = geometry.width, height = geometry.height;
  var dpr = window.devicePixelRatio || 1;
  var w = window.innerWidth, h = window.innerHeight, k, below;
  var full = document.fullscreenElement === layout;
  if (!full && !scale_on) {
    arrange(false);
    var room = panel.offsetWidth + 16;
    below = w - 16 - room < width / dpr;
    if (!below) w -= room;
    k = Math.max(1, Math.floor(Math.min((w - 16) * dpr / width, (h - 16) * dpr / height)));
  } else {
    var pad = full ? 0 : 16;
    arrange(false);
    var beside = Math.min((w - pad - panel.offsetWidth - 16) * dpr / width, (h - pad) * dpr / height);
    arrange(true);
    // Above the panel, the panel's part that must stay on the screen: all of it in full
    // screen, else the state and the readouts.
    var top = panel.getBoundingClientRect().top;
    var kept = (full ? panel : $("readouts")).getBoundingClientRect().bottom - top;
    var above = Math.min((w - pad) * dpr / width, (h - pad - 16 - kept) * dpr / height);
    below = beside < 1 || above > beside;
    k = Math.max(beside, above);
    k = k >= 2 ? Math.floor(k) : Math.max(1, k);
  }
  arrange(below);
  canvas.style.setProperty("--chart-width", Math.floor(width * k + 1e-9) / dpr + "px");
  canvas.style.setProperty("--chart-height", Math.floor(height * k + 1e-9) / dpr + "px");
  canvas.dataset.scale = k;
}
window.addEventListener("resize", fit_chart);
document.addEventListener("fullscreenchange", function () {
  $("fullscreen").setAttribute("aria-pressed", document.fullscreenElement === layout);
  fit_chart();
});
// First in the first animation frame, not here: measuring the panel now would lay out the page
// in the middle of its reading, and the frame would lay it out again with the chart. Its width
// is its own, so that the panel's contents need no layout until it is shown (show_panel).
var first_animation_frame = false;
requestAnimationFrame(function () {
  first_animation_frame = true;
  fit_chart();
  if (!window.reflectanceFrames) show_panel();  // no chart to show first: the program is late
});
// The canvas takes the program's drawing area as its pixels, before the program draws; the
// plot's box is set as the program starts, and read again with its first frame.
function use_geometry() {
  geometry = JSON.parse(Module.UTF8ToString(Module._web_geometry()));
  if (canvas.width !== geometry.width) canvas.width = geometry.width;
  if (canvas.height !== geometry.height) canvas.height = geometry.height;
  var root = document.documentElement.style;
  root.setProperty("--frame-width", geometry.width + "px");
  root.setProperty("--frame-height", geometry.height + "px");
}
// The key to the curves' colours takes the colours the program draws them in.
function use_palette() {
  var palette = JSON.parse(Module.UTF8ToString(Module._web_palette()));
  Object.keys(palette).forEach(function (curve) {
    document.documentElement.style.setProperty("--colour-" + curve, palette[curve]);
  });
}
// After the frame that shows the chart: the panel, and the program's console lines, which
// cost a millisecond or more each while a debugger or a driver listens to the console.
var held_lines = [];
function show_panel() {
  panel.classList.remove("after-chart");
  held_lines.forEach(function (text) { console.log(text); });
  held_lines = null;
}

// The program's keys reach it through GLUT, which listens on the window; typing in the field,
// moving between the controls and anything after the end are kept from it. GLUT names a
// character key by its place on a US keyboard (Shift+1 would be "1"); the window's GLUT takes
// the character typed, so character keys go to the same callback here with that character.
function guard(e) {
  if (ended || e.target === field || e.target === slider || e.key === "Tab" || e.key === "Enter" || e.key === " ") {
    e.stopImmediatePropagation();
    return;
  }
  if (e.key.length === 1 && !e.ctrlKey && !e.altKey && !e.metaKey) {
    e.stopImmediatePropagation();
    e.preventDefault();
    if (e.type === "keydown" && e.key.charCodeAt(0) < 256) Module._web_key(e.key.charCodeAt(0));
  }
}
window.addEventListener("keydown", guard, true);
window.addEventListener("keyup", guard, true);

// GLUT turns a touch on the canvas into mouse events and calls preventDefault from a listener
// on the window, where touches are passive: a console error for every touch. The program has no
// mouse callbacks, so touches on the chart stop here, registered before GLUT's, and the browser
// scrolls and zooms as on any page.
["touchstart", "touchmove", "touchend"].forEach(function (type) {
  window.addEventListener(type, function (e) { if (e.target === canvas) e.stopImmediatePropagation(); },
                          { capture: true, passive: true });
});

// Every part of the link is checked before any is applied: n by the program's own rule, as the
// field's; anything else opens the start state and says so.
function open_link() {
  if (!linked) return;
  var fields = link.fields, ok = link.ok;
  if (ok && "n" in fields) ok = set_n(fields.n);
  if (ok && "dir" in fields) Module._web_set_direction(+fields.dir);
  if (ok && fields.marks === "1") show_marks(true);
  if (!ok) {
    var shown = location.hash.length > 40 ? location.hash.slice(0, 40) + "…" : location.hash;
    say($("link-message"), "linkBad", { f: shown });
  }
}
// The fragment follows the state, replacing the page's entry rather than adding to the history;
// the language is in it once it came from the link or was picked on the page.
function keep_link(n, direction) {
  var fragment = "#n=" + n + "&dir=" + direction + (marks_on ? "&marks=1" : "") +
                 (lang_in_link ? "&lang=" + lang : "");
  if (linked || fragment !== "#n=1.33&dir=1") {
    linked = true;
    if (location.hash !== fragment) history.replaceState(null, "", fragment);
  }
}
$("copy-link").addEventListener("click", function () {
  var done = function () { say($("link-message"), "linkCopied"); };
  if (navigator.clipboard && navigator.clipboard.writeText)
    navigator.clipboard.writeText(location.href).then(done, function () {});
});

// The state and its readouts, as the program gives them: n, direction, normal, brewster and
// critical (null in direction 1), the figures as text.
function program_state() {
  return JSON.parse(Module.UTF8ToString(Module._web_state()));
}
var fitted_direction = null;
function refresh() {
  var now = program_state();
  keep_link(now.n, now.direction);
  if (fitted_direction !== null && fitted_direction !== now.direction) refit();
  $("n").textContent = now.n;
  $("direction").textContent = t.dir[now.direction];
  $("direction-1").setAttribute("aria-pressed", now.direction === 1);
  $("direction-2").setAttribute("aria-pressed", now.direction === 2);
  $("normal").textContent = now.normal;
  $("brewster").textContent = now.brewster;
  $("critical").textContent = now.critical || "";
  document.querySelectorAll(".critical").forEach(function (el) { el.hidden = now.critical === null; });
  // The critical angle's line changes the readouts' height, which the chart's size allows for.
  if (current && (current.critical === null) !== (now.critical === null)) {
    current = now;
    fit_chart();
  }
  current = now;
  describe_chart();
  announce(state_text());
}

// What the chart shows, in words, for a screen reader: the canvas's text alternative follows
// the state, the probe, the fit and the marks. A change of state is also said through a live
// region once the input rests, so that a held key is not read out step by step.
var current = null, announced = null, announce_timer = null;
function fill(text, subs) {
  Object.keys(subs).forEach(function (k) { text = text.replace("{" + k + "}", subs[k]); });
  return text;
}
function state_text() {
  var now = current;
  return fill(t.stateText, { n: now.n, dir: t.dir[now.direction], normal: now.normal, brewster: now.brewster }) +
         (now.critical !== null ? fill(t.criticalText, { critical: now.critical }) : "") +
         (lang === "ja" ? "。" : ".");
}
function describe_chart() {
  if (!current) return;
  var text = t.chart + " " + state_text();
  if (probe.textContent) text += " " + fill(t.probeLabel, { probe: probe.textContent });
  if (!fit.hidden && !fit.hasAttribute("aria-busy") && fit.textContent)
    text += " " + fill(t.fitLabel, { fit: fit.textContent.split("\n")[0] });
  if (marks_on) text += " " + t.marksLabel;
  canvas.setAttribute("aria-label", text);
}
function announce(text) {
  if (announced === null) announced = text;  // the state the page opened with goes unsaid
  clearTimeout(announce_timer);
  announce_timer = setTimeout(function () {
    if (text !== announced) $("announce").textContent = announced = text;
  }, 1000);
}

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
var marks_on = false;
function show_marks(on) {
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
function set_n(text) {
  var bytes = new TextEncoder().encode(text);
  if (text.length > field.maxLength || bytes.length > Module._web_n_text_capacity()) return false;
  var at = Module._web_n_text();
  Module.HEAPU8.set(bytes, at);
  return Module._web_set_n(at, bytes.length) === 1;
}

$("n-form").addEventListener("submit", function (e) {
  e.preventDefault();
  if (ended) return;
  // A text longer than the field takes (pasted, or set by a script) never reaches C++.
  var text = field.value, ok = false, why = "bad";
  if (text.length <= field.maxLength) ok = set_n(text);
  else why = "long";
  say(message, ok ? "good" : why, { max: field.maxLength });
  message.className = ok ? "good" : "";
  field.setAttribute("aria-invalid", ok ? "false" : "true");
});

// The probe: an angle picked by the slider, with its own keys, or by a pointer or finger over
// the plot. C++ draws the line and gives the values.
function show_probe(angle) {
  if (ended) return;
  var v = Module.UTF8ToString(Module._web_probe(angle)).split("\t");
  say(probe, "probeText", { a: v[0], s: v[1], p: v[2], r: v[3], t: v[4] });
  slider.setAttribute("aria-valuetext", probe.textContent);
  describe_chart();
}
// The line goes; the values picked last stay in the panel, for reading and for printing.
function hide_probe() {
  if (ended) return;
  Module._web_probe_off();
}
slider.addEventListener("input", function () { show_probe(+slider.value); });
slider.addEventListener("focus", function () { show_probe(+slider.value); });
slider.addEventListener("blur", hide_probe);
// The plot's box (0 to 90 degrees across) in the canvas's pixels, as the bridge gives it.
function pick(e) {
  if (!geometry) return;
  var box = canvas.getBoundingClientRect(), g = geometry;
  var x = (e.clientX - box.left) * g.width / box.width, y = (e.clientY - box.top) * g.height / box.height;
  if (x < g.left || x > g.right || y < g.top || y > g.bottom) {
    if (document.activeElement !== slider) hide_probe();
    return;
  }
  var angle = Math.round((x - g.left) / g.per_degree * 10) / 10;
  slider.value = angle;
  show_probe(angle);
}
canvas.addEventListener("pointermove", pick);
canvas.addEventListener("pointerdown", pick);
// A finger that starts to scroll the page is cancelled, and leaves the probe too.
["pointerleave", "pointercancel"].forEach(function (type) {
  canvas.addEventListener(type, function () { if (document.activeElement !== slider) hide_probe(); });
});

// Measurements: a file picked or dropped on the page is read by the C++ reader, drawn by the
// chart's points layer, listed, and fitted; a problem is shown beside the picker and changes
// nothing.
var data_message = $("data-message"), fit = $("fit"), fit_apply = $("fit-apply");
// A long file is drawn and fitted whole but listed only in part: ten thousand table rows
// would hold the page still for most of a second. Printed, fewer: the rows that fit on the
// A4 page below the chart, the readouts and the fit's longest text. Each footer says how
// many more there are, one on the screen and one on paper.
var listed = 100, printed = 20;
function show_data() {
  var rows = Module.UTF8ToString(Module._web_data_rows(listed)).split("\n").filter(Boolean);
  var table = $("data-table"), body = table.tBodies[0], count = Module._web_data_count();
  body.textContent = "";
  rows.forEach(function (row, k) {
    var tr = body.insertRow();
    if (k >= printed) tr.className = "on-screen";
    row.split("\t").forEach(function (cell) { tr.insertCell().textContent = cell; });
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
var fit_timer = null;
function refit() {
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
      var n = Module._web_fit_n();
      fit_apply.hidden = !(n > 0);
      fit_apply.dataset.n = Math.min(5, Math.max(1.01, Math.round(n * 100) / 100)).toFixed(2);
      say(fit_apply, "fitApply", { n: fit_apply.dataset.n });
      describe_chart();
      if (document.fullscreenElement === layout) fit_chart();  // the chart leaves room for it
    }, 0);
  });
}
// The message beside the picker: the page's own text, or the reader's problem, which C++
// words in the page's language and words again when the language changes.
var reader_problem = false;
function tell(good, key, subs) {
  reader_problem = false;
  say(data_message, key, subs);
  data_message.className = good ? "good" : "";
}
function tell_problem() {
  tell(false, "");
  reader_problem = true;
  data_message.textContent = Module.UTF8ToString(Module._web_data_problem());
}
// True when the bytes were read, and are drawn, listed and fitted.
function read_data(bytes) {
  if (bytes.length >= Module._web_data_capacity()) {
    tell(false, "dataLarge");
    return false;
  }
  Module.HEAPU8.set(bytes, Module._web_data_buffer());
  if (Module._web_load_data(bytes.length) !== 1) {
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
    if (read_data(bytes)) keep_data(bytes);
  });
}
// The file read last comes back when the page opens again in this tab, as "Start again" opens
// it after the program ended: its bytes are kept in the session's storage, a character each.
// Where there is none (a private window, file:// in some browsers) or it is full, the file is
// simply not kept.
var kept_name = "reflectance-data";
function session() {
  try { return window.sessionStorage; } catch (e) { return null; }
}
function keep_data(bytes) {
  var text = "";
  for (var at = 0; at < bytes.length; at += 0x8000)
    text += String.fromCharCode.apply(null, bytes.subarray(at, at + 0x8000));
  try { session().setItem(kept_name, text); }
  catch (e) { forget_data(); }  // else the file kept before would come back instead
}
function forget_data() {
  try { session().removeItem(kept_name); } catch (e) { /* nothing kept */ }
}
// After the first frame, which shows the chart without waiting for the file.
function restore_data() {
  var text = null;
  try { text = session().getItem(kept_name); } catch (e) { text = null; }
  if (!text || ended || !$("data-clear").hidden) return;
  var bytes = new Uint8Array(text.length);
  for (var k = 0; k < text.length; ++k) bytes[k] = text.charCodeAt(k);
  if (!read_data(bytes)) {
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

function save(blob, name) {
  var a = document.createElement("a");
  a.href = URL.createObjectURL(blob);
  a.download = name;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(function () { URL.revokeObjectURL(a.href); }, 10000);
}
function stem() {
  var now = program_state();
  return "reflectance-n" + now.n + "-direction" + now.direction;
}
$("save-png").addEventListener("click", function () {
  var name = stem() + ".png";
  // The download is the chart alone: drawn without the probe's line for the copy, which
  // toBlob takes at once, then drawn again as it was.
  var probed = Module._web_draw_chart(0);
  canvas.toBlob(function (blob) { save(blob, name); }, "image/png");
  if (probed) Module._web_draw_chart(1);
});
function save_csv(at, length, name) {
  save(new Blob([Module.HEAPU8.slice(at, at + length)], { type: "text/csv" }), name);
}
$("save-csv").addEventListener("click", function () {
  save_csv(Module._web_csv(), Module._web_csv_length(), stem() + ".csv");
});
// The sheet that reflectance-export template writes, in the page's language.
$("data-sheet").addEventListener("click", function () {
  save_csv(Module._web_sheet(lang === "en" ? 1 : 0), Module._web_sheet_length(), "reflectance-sheet.csv");
});
// Full screen holds the chart and the compact panel; the button leaves it again, for a
// whiteboard without an Esc key.
$("fullscreen").hidden = !layout.requestFullscreen;  // a phone's browser may have none
$("fullscreen").addEventListener("click", function () {
  if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
  else if (layout.requestFullscreen) layout.requestFullscreen().catch(function () {});
});
$("scale").addEventListener("click", function () {
  scale_on = !scale_on;
  $("scale").setAttribute("aria-pressed", scale_on);
  fit_chart();
});
$("restart").addEventListener("click", function () { location.reload(); });

// The language picked here is kept for the next visit and goes into the link.
var running = false;
function pick_language(l) {
  lang = l;
  lang_in_link = true;
  try { if (storage) storage.setItem("reflectance-lang", l); } catch (e) { /* not kept */ }
  apply_language();
  fit_chart();  // the panel's text takes another height
  announced = null;  // the state is not news
  if (running && !ended) {
    Module._web_english(l === "en" ? 1 : 0);
    // The reader's problem and the fit, as C++ words them in the language just set.
    if (reader_problem) tell_problem();
    refit();
    refresh();
  }
}
$("lang-ja").addEventListener("click", function () { pick_language("ja"); });
$("lang-en").addEventListener("click", function () { pick_language("en"); });

window.addEventListener("error", function (e) {
  // exit() ends the program by throwing out of the key handler; that is the program's end,
  // not a fault.
  if (e.error && e.error.name === "ExitStatus") e.preventDefault();
});

// For the benchmark: when the page's own script ran and when the program was ready.
window.reflectanceTimes = { script: performance.now() };
window.Module = {
  canvas: canvas,
  onRuntimeInitialized: function () {
    window.reflectanceTimes.runtime = performance.now();
    use_geometry();
    use_palette();
    if (first_animation_frame) fit_chart();  // the program was late
    // Before the program's first frame: its captions in the page's language.
    Module._web_english(lang === "en" ? 1 : 0);
    running = true;
  },
  print: function (text) { if (held_lines) held_lines.push(text); else console.log(text); },
  printErr: function (text) { console.warn(text); },
  onFrame: function () {
    // The first frame is drawn as the program starts and shown in the next animation frame.
    if (window.reflectanceFrames === undefined) {
      window.reflectanceTimes.drawn = performance.now();
      requestAnimationFrame(function () {
        window.reflectanceFirstFrame = performance.now();
        // A message posted here arrives once this animation frame's layout and paint are done:
        // the chart is on the screen, and the panel follows.
        var channel = new MessageChannel();
        channel.port1.onmessage = function () {
          window.reflectanceTimes.painted = performance.now();
          if (held_lines) show_panel();
          restore_data();
        };
        channel.port2.postMessage(0);
      });
    }
    window.reflectanceFrames = (window.reflectanceFrames || 0) + 1;
    if (window.reflectanceFrames === 1) {
      use_geometry();
      open_link();
    }
    refresh();
  },
  // Esc, q or Q: the program calls exit(0). Say so and offer to start again, out of full
  // screen, where a projector would otherwise keep the last chart.
  quit: function (status, toThrow) {
    ended = true;
    if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
    window.reflectanceEnded = status;
    stage.hidden = true;
    $("ended").hidden = false;
    $("restart").focus();
    throw toThrow;
  }
};
window.focus();
