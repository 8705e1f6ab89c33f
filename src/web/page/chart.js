// The chart on the page: its canvas, its size and scaling, full screen, and the geometry and
// colours the program gives it.
import { $ } from "./program.js";
import { t } from "./language.js";
import { refresh_if_due } from "./readings.js";

export var canvas = $("chart"), stage = $("stage");

// The chart's size on the page. By default a whole number of device pixels for each of its
// pixels: the largest at which it fits beside (or, in a narrow window, above) the panel, and
// never less than 1. Scaled to the screen (#scale, and always in full screen), it takes the
// largest size at which it fits beside the panel or above the state and the readouts, whichever
// is larger: a whole number of device pixels from 2 on, any size between 1 and 2. The canvas
// keeps the program's pixels and the browser samples them nearest-neighbour (pixelated), so
// each pixel covers at least one device pixel and no colour is blended.
export var layout = $("layout"), panel = $("panel");
var scale_on = false;
// The program's drawing area and the plot's box in it, from the bridge (use_geometry); null
// until the program is ready.
export var geometry = null;
function arrange(below) {
  layout.classList.toggle("below", below);
  layout.classList.toggle("beside", !below);
  layout.classList.remove("columns");
}
// Beside the chart, the panel in two columns where the room beside it holds two (page.css): the
// probe's values and the fit then lie in the second, at the chart's side on a laptop's screen.
var column_width = 250;
// Whether the page opens scaled to the screen, decided once, at its first fit.
var scale_chosen = false;
// The pictures on the stage: the chart alone, or with the ray picture (rays.js) beside it
// ("across") or below it ("down"), whichever shows them larger, 8 px apart, each at the chart's
// scale; where neither shows both at one device pixel to their pixel or more, one of the two at
// a time, `showing` ("chart" or "rays"), as the switch picks it.
export var rays_canvas = $("rays"), pictures = { rays: false, showing: "chart" };
var gap = 8;
// The largest scale at which `across` pictures side by side and `down` one over another fit in
// w x h CSS pixels.
function scale_in(w, h, across, down, dpr) {
  return Math.min((w - gap * (across - 1)) * dpr / (geometry.width * across),
                  (h - gap * (down - 1)) * dpr / (geometry.height * down));
}
// The scale and the panel's place for one way of setting out the pictures; `raw` is the scale
// before it is made whole.
function fit_way(way, dpr, full) {
  var across = way[0], down = way[1];
  var w = window.innerWidth, h = window.innerHeight, k, raw, below;
  if (!full && !scale_on) {
    arrange(false);
    var room = panel.offsetWidth + 16;
    below = w - 16 - room < geometry.width * across / dpr + gap * (across - 1);
    if (!below) w -= room;
    raw = scale_in(w - 16, h - 16, across, down, dpr);
    k = Math.max(1, Math.floor(raw));
  } else {
    // The panel's parts are measured, so a page that opens scaled lays it out with its first
    // frame, not after it, and with the readings of that frame.
    refresh_if_due();
    panel.classList.remove("after-chart");
    var pad = full ? 0 : 16;
    arrange(false);
    var beside = scale_in(w - pad - panel.offsetWidth - 16, h - pad, across, down, dpr);
    arrange(true);
    // Above the panel, the panel's part that must stay on the screen: all of it in full
    // screen, else the state and the readouts, and with the ray picture the probe's values.
    var top = panel.getBoundingClientRect().top;
    var kept = (full ? panel : $("readouts")).getBoundingClientRect().bottom - top;
    if (pictures.rays && !full) kept = Math.max(kept, $("probe").getBoundingClientRect().bottom - top);
    var above = scale_in(w - pad, h - pad - 16 - kept, across, down, dpr);
    below = beside < 1 || above > beside;
    raw = Math.max(beside, above);
    k = raw >= 2 ? Math.floor(raw) : Math.max(1, raw);
  }
  return { way: way, k: k, raw: raw, below: below };
}
export function fit_chart() {
  if (!geometry) return;  // sized when the program is ready
  var width = geometry.width, height = geometry.height;
  var dpr = window.devicePixelRatio || 1;
  var full = document.fullscreenElement === layout;
  // Before the panel is measured: with the picture its parts take another order (page.css).
  stage.classList.toggle("with-rays", pictures.rays);
  var best = null;
  (pictures.rays ? [[2, 1], [1, 2]] : [[1, 1]]).forEach(function (way) {
    var f = fit_way(way, dpr, full);
    if (!best || f.raw > best.raw) best = f;
  });
  if (best.raw < 1 && pictures.rays) best = fit_way([1, 1], dpr, full);
  if (!full && !scale_on && !scale_chosen) {
    scale_chosen = true;
    if (opens_scaled(best.k, width, dpr)) {
      scale_on = true;
      $("scale").setAttribute("aria-pressed", true);
      return fit_chart();
    }
  }
  var k = best.k, below = best.below, across = best.way[0];
  arrange(below);
  var chart_width = Math.floor(width * k + 1e-9) / dpr;
  [canvas, rays_canvas].forEach(function (c) {
    c.style.setProperty("--chart-width", chart_width + "px");
    c.style.setProperty("--chart-height", Math.floor(height * k + 1e-9) / dpr + "px");
  });
  canvas.dataset.scale = k;
  var one = pictures.rays && across * best.way[1] === 1;
  stage.classList.toggle("across", pictures.rays && across === 2);
  stage.classList.toggle("down", pictures.rays && best.way[1] === 2);
  stage.classList.toggle("rays-only", one && pictures.showing === "rays");
  var flip = $("picture-switch");
  flip.hidden = !one;
  flip.dataset.text = pictures.showing === "rays" ? "showChart" : "showRays";
  flip.textContent = t[flip.dataset.text];
  var stage_width = across * chart_width + gap * (across - 1);
  layout.classList.toggle("columns", !below && !full &&
                                     window.innerWidth - 16 - stage_width - 16 >= 2 * column_width + 16);
}
// Phones and tablets open scaled to the screen: where the default size (k) would show the chart
// at one device pixel for each of its pixels, and that is either wider than the window (the page
// would scroll sideways) or at most half the chart's size in CSS pixels (two or more device
// pixels to the CSS pixel). Where a whole number fits or the chart shows at its size, as on a
// desktop, the page opens as it always did.
function opens_scaled(k, width, dpr) {
  return k === 1 && (width / dpr > window.innerWidth - 16 || dpr >= 2);
}
// After a change of scale, of full screen or of the pictures shown, the top of the chart (or of
// the pictures) at the top of the view, as far as the page scrolls.
export function show_chart() {
  stage.scrollIntoView({ block: "start", inline: "nearest" });
}
window.addEventListener("resize", fit_chart);
document.addEventListener("fullscreenchange", function () {
  $("fullscreen").setAttribute("aria-pressed", document.fullscreenElement === layout);
  fit_chart();
  if (document.fullscreenElement === layout) show_chart();
});
// The canvas takes the program's drawing area as its pixels, before the program draws; the
// plot's box is set as the program starts, and read again with its first frame.
export function use_geometry() {
  geometry = JSON.parse(Module.UTF8ToString(Module._web_geometry()));
  [canvas, rays_canvas].forEach(function (c) {
    if (c.width !== geometry.width) c.width = geometry.width;
    if (c.height !== geometry.height) c.height = geometry.height;
  });
  var root = document.documentElement.style;
  root.setProperty("--frame-width", geometry.width + "px");
  root.setProperty("--frame-height", geometry.height + "px");
}
// The key to the curves' colours takes the colours the program draws them in.
export function use_palette() {
  var palette = JSON.parse(Module.UTF8ToString(Module._web_palette()));
  Object.keys(palette).forEach(function (curve) {
    document.documentElement.style.setProperty("--colour-" + curve, palette[curve]);
  });
}

// GLUT turns a touch on the canvas into mouse events and calls preventDefault from a listener
// on the window, where touches are passive: a console error for every touch. The program has no
// mouse callbacks, so touches on the chart stop here, registered before GLUT's, and the browser
// scrolls and zooms as on any page.
["touchstart", "touchmove", "touchend"].forEach(function (type) {
  window.addEventListener(type, function (e) { if (e.target === canvas) e.stopImmediatePropagation(); },
                          { capture: true, passive: true });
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
  show_chart();
});
