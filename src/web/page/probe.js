// The probe: an angle picked by the slider or by a pointer over the plot, its line drawn by the
// program and its values shown.
import { $, ended } from "./program.js";
import { say } from "./language.js";
import { canvas, geometry } from "./chart.js";
import { describe_chart } from "./readings.js";
import { probe_text } from "./lesson.js";
import { probe_range } from "./films.js";

export var slider = $("probe-angle"), probe = $("probe");

// The probe: an angle picked by the slider, with its own keys, or by a pointer or finger over
// the plot. C++ draws the line and gives the values.
export function show_probe(angle) {
  if (ended) return;
  var shown = probe_text(JSON.parse(Module.UTF8ToString(Module._web_probe(angle))));
  say(probe, shown.text, shown);
  slider.setAttribute("aria-valuetext", probe.textContent);
  describe_chart();
}
// The line goes; the values picked last stay in the panel, for reading and for printing.
export function hide_probe() {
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
  // A view of films against the wavelength or a thickness spans the box from its lowest to its
  // highest value.
  var range = probe_range();
  var angle = range ? Math.round((range[0] + (x - g.left) / (g.right - g.left) * (range[1] - range[0])) * 10) / 10
                    : Math.round((x - g.left) / g.per_degree * 10) / 10;
  slider.value = angle;
  show_probe(angle);
}
canvas.addEventListener("pointermove", pick);
canvas.addEventListener("pointerdown", pick);
// A finger that starts to scroll the page is cancelled, and leaves the probe too.
["pointerleave", "pointercancel"].forEach(function (type) {
  canvas.addEventListener(type, function () { if (document.activeElement !== slider) hide_probe(); });
});
