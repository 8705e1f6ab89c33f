// The link to the state as a QR code for the class's phones: large in a dialog with the link
// written below it, and on the printed page while it is shown. From this computer (a file, or a
// server on this machine), where no phone can open the page's own address, the code opens the
// state at the site's address, typed in the dialog and kept in the browser's local storage.
//
// The encoder, lean-qr (pinned by package-lock.json), is in the page as the inert text of
// #qr-encoder after the program (qr_encoder.js), run when a code is first asked for: a page that
// never shows one neither reads nor runs any of it.
import { $ } from "./program.js";
import { say, t } from "./language.js";
import { fill } from "./readings.js";

var dialog = $("qr"), code = $("qr-code"), link_line = $("qr-link"), site_form = $("qr-site-form"),
    site_field = $("qr-site"), message = $("qr-message"), paper = $("qr-paper"), opener = $("show-qr");
// The white margin that readers need around the code, in modules.
var quiet = 4;
var encoder = null;  // lean-qr's generate and correction, once run
var modules = null;  // the code shown (lean-qr's bitmap), or null for none

// Whether a phone can open the page's own address: not a file, nor a server on this machine.
function reachable() {
  return /^https?:$/.test(location.protocol) &&
         !/^(?:localhost|.+\.localhost|127(?:\.\d+){3}|\[::1\])$/i.test(location.hostname);
}

// The site's address, kept for the next visit (never sent anywhere).
var kept_name = "reflectance-site";
function storage() {
  try { return window.localStorage; } catch { return null; }
}
function kept_site() {
  try { var s = storage(); return (s && s.getItem(kept_name)) || ""; } catch { return ""; }
}
function keep_site(address) {
  try {
    var s = storage();
    if (s && address) s.setItem(kept_name, address);
    else if (s) s.removeItem(kept_name);
  } catch { /* not kept */ }
}
// An address as typed: an http or https address without a fragment of its own (the state's
// takes its place), or null for anything else, so that no other kind of address becomes a code.
function site_address(text) {
  var url;
  try { url = new URL(text.trim()); } catch { return null; }
  if (url.protocol !== "http:" && url.protocol !== "https:") return null;
  url.hash = "";
  return url.href;
}

// The link the code holds: the page's own address with the state's fragment, or from this
// computer the site's with it; null without a site's address.
function link() {
  if (reachable()) return location.href;
  var site = site_address(kept_site());
  return site && site + location.hash;
}

// Makes the code of the link, or says why there is none; `problem` says why instead.
function make(problem) {
  var text = problem ? null : link();
  modules = null;
  if (text) {
    try {
      modules = encoder.generate(text, { minCorrectionLevel: encoder.correction.M,
                                         maxCorrectionLevel: encoder.correction.M });
    } catch { problem = "qrLong"; }
  }
  say(message, modules ? "" : problem || "qrNoSite");
  code.hidden = link_line.hidden = $("qr-print").hidden = !modules;
  link_line.textContent = modules ? text : "";
  if (modules) code.setAttribute("aria-label", fill(t.qrLabel, { link: text }));
  else code.removeAttribute("aria-label");
  put_on_paper(text);
  if (dialog.open) fit_code();
}

// The browser lays the page out on a grid: of CSS pixels where the device has a whole number of
// pixels to each (it may then snap a box to whole CSS pixels), else of device pixels. The code
// takes a whole number of the grid's steps, and starts on one.
function grid_step() {
  var dpr = window.devicePixelRatio || 1;
  return Number.isInteger(dpr) ? 1 : 1 / dpr;
}
// Draws the code at `k` device pixels for each module: its pixels are whole modules, and the
// browser never smooths them.
function draw(k) {
  var side = modules.size + 2 * quiet;
  code.width = code.height = side * k;
  var dpr = window.devicePixelRatio || 1;
  code.style.width = code.style.height = side * k / dpr + "px";
  var g = code.getContext("2d");
  g.fillStyle = "#fff";
  g.fillRect(0, 0, side * k, side * k);
  g.fillStyle = "#000";
  for (var y = 0; y < modules.size; ++y)
    for (var x = 0; x < modules.size; ++x)
      if (modules.get(x, y)) g.fillRect((x + quiet) * k, (y + quiet) * k, k, k);
  code.dataset.scale = k;
}
// The code as large as the window holds it with the rest of the dialog: the most device pixels
// per module at which the dialog, laid out, stays within the window.
var room = 16;  // kept free around the dialog
function fit_code() {
  if (modules) scale_code();
  place();
}
function scale_code() {
  var dpr = window.devicePixelRatio || 1, side = modules.size + 2 * quiet, box = getComputedStyle($("qr-box"));
  // Across, the dialog's border and the box's padding beside the code; down, all the rest,
  // which the link's lines make taller at a narrower width.
  var across = dialog.offsetWidth - dialog.clientWidth + parseFloat(box.paddingLeft) + parseFloat(box.paddingRight);
  var wide = whole(Math.max(1, Math.floor((window.innerWidth - room - across) * dpr / side)), side), k = wide;
  for (var round = 0; round < 4; ++round) {
    draw(k);
    var down = dialog.getBoundingClientRect().height - code.getBoundingClientRect().height;
    var next = whole(Math.max(1, Math.min(wide, Math.floor((window.innerHeight - room - down) * dpr / side))), side);
    if (next === k) break;
    k = next;
  }
  var beyond = function () {
    var r = dialog.getBoundingClientRect();
    return r.width > window.innerWidth - room || r.height > window.innerHeight - room;
  };
  for (draw(k); k > whole(1, side) && beyond();) draw(k = whole(k - 1, side));
}
// The most device pixels per module, at most k, at which the code is whole steps of the grid.
function whole(k, side) {
  var dpr = window.devicePixelRatio || 1;
  if (!Number.isInteger(dpr)) return k;
  var least = 1;
  while (side * least % dpr !== 0) ++least;
  return Math.max(least, k - k % least);
}
// In the middle of the window, moved by less than a step of the grid so that the code starts on
// one: elsewhere the browser would sample it between the device's pixels, and blur it.
function place() {
  dialog.style.left = dialog.style.top = "0px";
  var step = grid_step(), box = dialog.getBoundingClientRect(), at = code.getBoundingClientRect();
  var dx = modules ? at.x - box.x : 0, dy = modules ? at.y - box.y : 0;
  dialog.style.left = Math.round(((window.innerWidth - box.width) / 2 + dx) / step) * step - dx + "px";
  dialog.style.top = Math.round(((window.innerHeight - box.height) / 2 + dy) / step) * step - dy + "px";
}
window.addEventListener("resize", function () { if (dialog.open) fit_code(); });

// On paper the code is drawn in lines, sharp at any printer's resolution, with the link below it.
var svg_ns = "http://www.w3.org/2000/svg";
function put_on_paper(text) {
  var old = paper.querySelector("svg");
  if (old) old.remove();
  paper.hidden = !modules;
  paper.querySelector("figcaption").textContent = modules ? text : "";
  if (!modules) return;
  var side = modules.size + 2 * quiet, path = "";
  for (var y = 0; y < modules.size; ++y)
    for (var x = 0; x < modules.size;) {
      if (!modules.get(x, y)) { ++x; continue; }
      var run = 1;
      while (x + run < modules.size && modules.get(x + run, y)) ++run;
      path += "M" + (x + quiet) + " " + (y + quiet) + "h" + run + "v1h-" + run + "z";
      x += run;
    }
  var svg = document.createElementNS(svg_ns, "svg");
  svg.setAttribute("viewBox", "0 0 " + side + " " + side);
  svg.setAttribute("shape-rendering", "crispEdges");
  svg.setAttribute("role", "img");
  svg.setAttribute("aria-label", code.getAttribute("aria-label"));
  var back = document.createElementNS(svg_ns, "rect");
  back.setAttribute("width", side);
  back.setAttribute("height", side);
  back.setAttribute("fill", "#fff");
  var dark = document.createElementNS(svg_ns, "path");
  dark.setAttribute("d", path);
  dark.setAttribute("fill", "#000");
  svg.append(back, dark);
  paper.prepend(svg);
}

function show_code() {
  site_form.hidden = reachable();
  site_field.value = reachable() ? "" : kept_site();
  site_field.removeAttribute("aria-invalid");
  make(null);
  dialog.showModal();
  fit_code();
  (modules || reachable() ? $("qr-close") : site_field).focus();
}
opener.addEventListener("click", function () {
  if (!encoder) {
    var script = document.createElement("script");
    script.textContent = $("qr-encoder").textContent;
    document.head.appendChild(script);  // runs at once, defining reflectanceQrEncoder
    encoder = window.reflectanceQrEncoder;
  }
  show_code();
});

// The site's address: kept once it is one, forgotten when emptied.
site_form.addEventListener("submit", function (e) {
  e.preventDefault();
  var typed = site_field.value.trim(), address = site_address(typed);
  site_field.setAttribute("aria-invalid", typed && !address ? "true" : "false");
  if (typed && !address) {
    make("qrBadSite");
    return;
  }
  keep_site(address);
  site_field.value = address || "";
  make(null);
});

// Closed by its button, Esc (the dialog's own) or a click beside it, which lands on the dialog
// itself: its box covers the rest.
var pressed_beside = false;
dialog.addEventListener("pointerdown", function (e) { pressed_beside = e.target === dialog; });
dialog.addEventListener("click", function (e) {
  if (e.target === dialog && pressed_beside) dialog.close();
});
$("qr-close").addEventListener("click", function () { dialog.close(); });
dialog.addEventListener("close", function () {
  paper.hidden = true;
  opener.focus();
});
$("qr-print").addEventListener("click", function () { window.print(); });
