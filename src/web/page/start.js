// The page's start, the bundle's entry: evaluated after every module it imports, and so after
// every other part is defined. Its language, the first fit of the chart and the program, whose
// first frame shows the chart before the panel.
import { $, program_ended, program_running } from "./program.js";
import { apply_language, lang } from "./language.js";
import { open_link } from "./link.js";
import { canvas, fit_chart, panel, rays_canvas, stage, use_geometry, use_palette } from "./chart.js";
import { refresh, refresh_if_due, refresh_later } from "./readings.js";
import { lesson_ready } from "./lesson.js";
import { restore_data } from "./data.js";
import { describe_rays } from "./rays.js";
// Only wire their listeners: the service worker's, and the QR code's button and dialog.
import "./site.js";
import "./qr.js";

apply_language();

// First in the first animation frame, not here: measuring the panel now would lay out the page
// in the middle of its reading, and the frame would lay it out again with the chart. Its width
// is its own, so that the panel's contents need no layout until it is shown (show_panel).
var first_animation_frame = false;
requestAnimationFrame(function () {
  first_animation_frame = true;
  fit_chart();
  if (!window.reflectanceFrames) show_panel();  // no chart to show first: the program is late
});

// After the frame that shows the chart: the panel, and the program's console lines, which
// cost a millisecond or more each while a debugger or a driver listens to the console.
var held_lines = [];
function show_panel() {
  panel.classList.remove("after-chart");
  held_lines.forEach(function (text) { console.log(text); });
  held_lines = null;
}

$("restart").addEventListener("click", function () { location.reload(); });

window.addEventListener("error", function (e) {
  // exit() ends the program by throwing out of the key handler; that is the program's end,
  // not a fault.
  if (e.error && e.error.name === "ExitStatus") e.preventDefault();
});

window.Module = {
  canvas: canvas,
  raysCanvas: rays_canvas,
  onRuntimeInitialized: function () {
    use_geometry();
    use_palette();
    if (first_animation_frame) fit_chart();  // the program was late
    // Before the program's first frame: its captions in the page's language.
    Module._web_english(lang === "en" ? 1 : 0);
    program_running();
  },
  print: function (text) { if (held_lines) held_lines.push(text); else console.log(text); },
  printErr: function (text) { console.warn(text); },
  onFrame: function () {
    // The first frame is drawn as the program starts and shown in the next animation frame.
    if (window.reflectanceFrames === undefined) {
      requestAnimationFrame(function () {
        // A message posted here arrives once this animation frame's layout and paint are done:
        // the chart is on the screen, and the panel follows with its readings, once the page
        // has looked for a kept file of measurements.
        var channel = new MessageChannel();
        channel.port1.onmessage = function () {
          refresh_if_due();
          restore_data();
          lesson_ready();
          if (held_lines) show_panel();
        };
        channel.port2.postMessage(0);
      });
    }
    window.reflectanceFrames = (window.reflectanceFrames || 0) + 1;
    if (window.reflectanceFrames === 1) {
      use_geometry();
      open_link();
    }
    // The first frame's readings once it is on the screen, unless the panel is shown already:
    // the program was late.
    if (window.reflectanceFrames === 1 && held_lines) refresh_later();
    else refresh();
  },
  // The ray picture's frames, drawn after the chart's in the same pass.
  onRaysFrame: function () {
    window.reflectanceRaysFrames = (window.reflectanceRaysFrames || 0) + 1;
    describe_rays();
  },
  // Esc, q or Q: the program calls exit(0). Say so and offer to start again, out of full
  // screen, where a projector would otherwise keep the last chart.
  quit: function (status, toThrow) {
    program_ended();
    if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
    window.reflectanceEnded = status;
    stage.hidden = true;
    $("ended").hidden = false;
    $("restart").focus();
    throw toThrow;
  }
};
window.focus();
