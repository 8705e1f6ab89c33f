// The state and readouts beside the chart, and the chart's description for a screen reader,
// following every frame.
import { $, program_state } from "./program.js";
import { keep_link } from "./link.js";
import { t } from "./language.js";
import { canvas, fit_chart } from "./chart.js";
import { marks_on } from "./controls.js";
import { show_lesson } from "./lesson.js";
import { probe } from "./probe.js";
import { fit, fitted_direction, refit } from "./data.js";
import { films_state, films_text } from "./films.js";

export function refresh() {
  refresh_due = false;
  var now = program_state();
  keep_link(now);
  if (fitted_direction !== null && fitted_direction !== now.direction) refit();
  $("n").textContent = now.n;
  $("direction").textContent = t["dir" + now.direction];
  // Other media have no direction of the keys' pair: neither button is pressed.
  $("direction-1").setAttribute("aria-pressed", !now.media && now.direction === 1);
  $("direction-2").setAttribute("aria-pressed", !now.media && now.direction === 2);
  show_lesson(now);
  films_state(now);
  // The lines shown change the readings' height, which the chart's size allows for.
  if (current && lines_shown(current) !== lines_shown(now)) {
    current = now;
    fit_chart();
  }
  current = now;
  announce(describe_chart());
}

// The first frame's readings wait until that frame is on the screen (start.js), where the panel
// shows them: reading the state for the first time takes a few milliseconds, which the frame
// would wait for. A panel laid out with the first frame (chart.js) takes them before then.
var refresh_due = false;
export function refresh_later() { refresh_due = true; }
export function refresh_if_due() { if (refresh_due) refresh(); }

// What the chart shows, in words, for a screen reader: the canvas's text alternative follows
// the state, the probe, the fit and the marks. A change of state is also said through a live
// region once the input rests, so that a held key is not read out step by step.
var current = null, announced = null, announce_timer = null;
// The state's next text is taken as said: a change of language, say, is not news.
export function hush_state() { announced = null; }
// Each "{name}" of the text by its value, in one pass: a value goes in as it is, never read as
// a replacement pattern ($' or $&, which a link may hold) nor searched for names again.
export function fill(text, subs) {
  return text.replace(/\{(\w+)\}/g, function (whole, name) {
    return Object.prototype.hasOwnProperty.call(subs, name) ? String(subs[name]) : whole;
  });
}
// Which of the readings' lines the state shows.
function lines_shown(now) {
  var a = now.media ? now.angles : now;
  return [now.media, now.view === "R", a.brewster === null, a.critical === null, now.media && a.principal === null].join();
}
export function view_label(now) {
  var view = now.films ? now.films.view : now.view;
  return t["view" + view.charAt(0).toUpperCase() + view.slice(1)];
}
function state_text() {
  var now = current;
  if (now.media || now.view !== "R") {
    var a = now.media ? now.angles : now;
    var media = now.media ? fill(t.mediaText, { n1: now.n1, n2: now.n2, k2: now.k2 })
                          : fill(t.stateText, { n: now.n, dir: t["dir" + now.direction], normal: now.normal, brewster: now.brewster });
    var text = fill(t.lessonText, { view: view_label(now), media: media });
    if (now.media) {
      text += t.stopThen + fill(t.percentReading, { name: t.normal, value: a.normal });
      ["brewster", "critical", "principal"].forEach(function (key) {
        if (a[key] !== null) text += t.listComma + fill(t.angleReading, { name: t[key], value: a[key] });
      });
    } else if (a.critical !== null) text += fill(t.criticalText, { critical: a.critical });
    return text + t.stop;
  }
  return fill(t.stateText, { n: now.n, dir: t["dir" + now.direction], normal: now.normal, brewster: now.brewster }) +
         (now.critical !== null ? fill(t.criticalText, { critical: now.critical }) : "") +
         t.stop;
}
// Returns the state's text, which refresh() announces: made once for both.
export function describe_chart() {
  if (!current) return;
  var said = current.films ? films_text(view_label(current)) : state_text();
  var text = current.films ? said
    : (current.view === "R" ? t.chart : fill(t.chartView, { view: view_label(current) })) + " " + said;
  if (probe.textContent) text += " " + fill(t.probeLabel, { probe: probe.textContent });
  if (!fit.hidden && !fit.hasAttribute("aria-busy") && fit.textContent)
    text += " " + fill(t.fitLabel, { fit: fit.textContent.split("\n")[0] });
  if (marks_on) text += " " + t.marksLabel;
  canvas.setAttribute("aria-label", text);
  return said;
}
function announce(text) {
  if (announced === null) announced = text;  // the state the page opened with goes unsaid
  clearTimeout(announce_timer);
  announce_timer = setTimeout(function () {
    if (text !== announced) $("announce").textContent = announced = text;
  }, 1000);
}
