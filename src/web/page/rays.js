// The ray picture beside the chart: its button, its light, the switch between the two where only
// one fits, the drag on it that picks the probe's angle, and its text alternative. C++ draws it
// in the same pass as the chart, at the probe's angle, and gives its numbers.
import { $, ended, write_text } from "./program.js";
import { t } from "./language.js";
import { fit_chart, geometry, pictures, rays_canvas, show_chart } from "./chart.js";
import { fill } from "./readings.js";
import { hide_probe, show_probe, slider } from "./probe.js";

var button = $("rays-button"), light_row = $("rays-light"), note = $("rays-note");
var light_buttons = light_row.querySelectorAll("button");
export var light = "unpolarised";

// On or off: the program draws it with the chart from the next frame on.
export function show_rays(on) {
  if (ended) return;
  pictures.rays = on;
  Module._web_show_rays(on ? 1 : 0);
  button.setAttribute("aria-pressed", on);
  light_row.hidden = !on;
  if (!on) note.hidden = true;
  fit_chart();
}
button.addEventListener("click", function () {
  show_rays(!pictures.rays);
  if (pictures.rays) show_chart();
});
$("picture-switch").addEventListener("click", function () {
  pictures.showing = pictures.showing === "rays" ? "chart" : "rays";
  fit_chart();
  show_chart();
});

// The light by the name C++ reads (unpolarised, s, p, both): true when shown.
export function set_light(name) {
  var length = write_text(name, Module._web_light_text(), Module._web_light_text_capacity());
  if (length < 0 || Module._web_set_light(length) !== 1) return false;
  light = name;
  light_buttons.forEach(function (b) { b.setAttribute("aria-pressed", b.dataset.light === name); });
  return true;
}
light_buttons.forEach(function (b) {
  b.addEventListener("click", function () { if (!ended) set_light(b.dataset.light); });
});

// The picture's numbers, as C++ gives them: the angle, whether it was picked, the shares.
export function rays_numbers() {
  return JSON.parse(Module.UTF8ToString(Module._web_rays()));
}

// Dragging on the picture, by a pointer or a finger, picks the angle under it: the probe's line
// on the chart follows, and goes when the drag ends unless the slider has the focus. Beside a
// films' spectrum or fringes, whose probe is a wavelength or a thickness, the angle is the
// stack's angle of incidence instead, and its field follows.
var dragging = null;
function pick(e) {
  if (!geometry) return;
  var box = rays_canvas.getBoundingClientRect();
  var x = (e.clientX - box.left) * geometry.width / box.width, y = (e.clientY - box.top) * geometry.height / box.height;
  var angle = Module._web_rays_angle_at(x, y);
  if (Module._web_drag_rays_angle(angle)) {
    $("films-angle").value = String(angle);
    return;
  }
  slider.value = angle;
  show_probe(angle);
}
rays_canvas.addEventListener("pointerdown", function (e) {
  if (ended || (e.pointerType === "mouse" && e.button !== 0)) return;
  e.preventDefault();
  dragging = e.pointerId;
  if (rays_canvas.setPointerCapture) rays_canvas.setPointerCapture(e.pointerId);
  pick(e);
});
rays_canvas.addEventListener("pointermove", function (e) {
  if (dragging === e.pointerId && !ended) pick(e);
});
["pointerup", "pointercancel", "lostpointercapture"].forEach(function (type) {
  rays_canvas.addEventListener(type, function (e) {
    if (dragging !== e.pointerId) return;
    dragging = null;
    if (document.activeElement !== slider) hide_probe();
  });
});

// With every frame of the picture: its text alternative, and the note that no angle was picked.
export function describe_rays() {
  var v = rays_numbers(), name = light.charAt(0).toUpperCase() + light.slice(1);
  var pair = light === "both";
  var shares = function (one, two, r, s, p) { return pair ? fill(t[two], { s: s, p: p }) : fill(t[one], { r: r }); };
  var r = { unpolarised: v.r, s: v.rs, p: v.rp, both: v.r }[light], tt = { unpolarised: v.t, s: v.ts, p: v.tp, both: v.t }[light];
  var transmitted = shares("raysT", "raysTsp", tt, v.ts, v.tp);
  var refracted = v.total ? (v.depth === "inf" ? t.raysCritical : fill(t.raysTotal, { d: v.depth }))
                : v.absorbed ? fill(t.raysMetal, { shares: transmitted, d: v.depth })
                : fill(t.raysRefracted, { shares: transmitted, angle: v.refraction });
  var text = fill(t.raysText, { light: t["light" + name], a: v.angle,
                                reflected: shares("raysR", "raysRsp", r, v.rs, v.rp), refracted: refracted });
  if (!v.picked) text += " " + t.raysNoProbe;
  rays_canvas.setAttribute("aria-label", text);
  note.hidden = v.picked || !pictures.rays;
}
