// The link to a state: its language read from the fragment as the page opens, the rest with the
// first frame, kept up to date with the state, and copied by its button.
import { $, n_range, write_text } from "./program.js";
import { lang, lang_in_link, say, t } from "./language.js";
import { fill } from "./readings.js";
import { marks_on, set_n, show_marks } from "./controls.js";
import { set_media, set_view } from "./lesson.js";
import { show_films } from "./films.js";
import { hide_probe, show_probe, slider } from "./probe.js";
import { light, rays_numbers, set_light, show_rays } from "./rays.js";
import { pictures } from "./chart.js";

// A link opens a state: "#n=1.52&dir=2&marks=1&lang=en" (the fragment, so that it works from
// file:// and from any server), every part optional; "view=T" (or amplitude, phase) another
// quantity, and "n1=1.51&n2=1" with "k2=…" any two media instead of n and dir; "rays=1" the ray
// picture beside the chart, with "angle=56.3" its angle of incidence and "pol=p" its light, beside
// a stack of films too. What a link may hold is the program's rule (web_link), read with the
// first frame (open_link).
var linked = location.hash.length > 1, opened = location.hash.slice(1);
// The language the fragment asks for, its first lang part decoded, or null: the page lays out its
// texts before the program runs, and so before the rule can read the link. Whatever else the
// fragment holds, even when the program then refuses it, the page speaks the language asked for.
export function link_language() {
  var asked = /(?:^|&)lang=([^&]*)/.exec(location.hash.slice(1));
  try { return asked ? decodeURIComponent(asked[1]) : null; } catch { return null; }
}

// The link's parts as the program reads them, every part checked before any is applied: n and
// the media by the program's own rules, as the fields'; anything else opens the start state and
// says so.
export function open_link() {
  if (!linked) return;
  var length = write_text(opened, Module._web_link_text(), Module._web_link_text_capacity());
  var fields = JSON.parse(Module.UTF8ToString(Module._web_link(length))), ok = fields.ok;
  // A stack of films: the program's rule has read every part as the films take them.
  var films = ["layers", "back", "wl", "deg", "vary", "max"].some(function (key) { return key in fields; }) ||
              "view" in fields && ["R", "T", "amplitude", "phase"].indexOf(fields.view) < 0;
  if (ok && films) {
    ok = show_films(["n1", "layers", "n2", "back", "wl", "deg", "view", "vary", "max"].map(function (key) {
      return fields[key] || "";
    }));
    // The ray picture beside them draws the stack; its angle is no probe's of a spectrum.
    var rays = ok && fields.rays === "1";
    if (rays && "angle" in fields) Module._web_pick_rays_angle(+fields.angle);
    if (rays && "pol" in fields) set_light(fields.pol);
    fields = { marks: fields.marks, rays: fields.rays };
  }
  if (ok && "n" in fields) ok = set_n(fields.n);
  if (ok && ("n1" in fields || "n2" in fields || "k2" in fields))
    ok = set_media([fields.n1 || "", fields.n2 || "", fields.k2 || ""]) === 1;
  if (ok && "dir" in fields) Module._web_set_direction(+fields.dir);
  if (ok && "view" in fields) set_view(fields.view);
  if (ok && fields.marks === "1") show_marks(true);
  // The ray picture after the first frame, which shows the chart alone as ever; its angle is the
  // probe's, whose values then show while its line stays off the chart.
  if (ok && fields.rays === "1") {
    show_rays(true);
    if ("pol" in fields) set_light(fields.pol);
    if ("angle" in fields) {
      slider.value = fields.angle;
      show_probe(+fields.angle);
      hide_probe();
    }
  }
  if (!ok) {
    var shown = location.hash.length > 40 ? fill(t.cut, { text: location.hash.slice(0, 40) }) : location.hash;
    say($("link-message"), "linkBad", { f: shown });
  }
}
// The fragment follows the state, replacing the page's entry rather than adding to the history;
// the language is in it once it came from the link or was picked on the page.
export function keep_link(now) {
  var n = now.n, direction = now.direction;
  var pair = now.media ? "n1=" + now.n1 + "&n2=" + now.n2 + (now.k2 !== "0" ? "&k2=" + now.k2 : "")
                       : "n=" + n + "&dir=" + direction;
  var rays = "";
  if (pictures.rays) {
    var v = rays_numbers();
    rays = "&rays=1" + (v.picked ? "&angle=" + v.angle : "") + (light !== "unpolarised" ? "&pol=" + light : "");
  }
  if (now.films) pair = Module.UTF8ToString(Module._web_films_link());
  var fragment = "#" + (now.view !== "R" && !now.films ? "view=" + now.view + "&" : "") + pair +
                 (marks_on ? "&marks=1" : "") + rays + (lang_in_link ? "&lang=" + lang : "");
  // The start state has no fragment until the state first leaves it.
  if (linked || fragment !== "#n=" + n_range().start + "&dir=1") {
    linked = true;
    // With the ray picture a drag changes the angle in every frame, more often than the browser
    // lets a page replace its entry: the fragment follows once the state rests.
    pending = fragment;
    clearTimeout(link_timer);
    if (pictures.rays) link_timer = setTimeout(write_link, 250);
    else write_link();
  }
}
var pending = null, link_timer = null;
function write_link() {
  clearTimeout(link_timer);
  if (pending !== null && location.hash !== pending) history.replaceState(null, "", pending);
  pending = null;
}
$("copy-link").addEventListener("click", function () {
  write_link();
  var done = function () { say($("link-message"), "linkCopied"); };
  if (navigator.clipboard && navigator.clipboard.writeText)
    navigator.clipboard.writeText(location.href).then(done, function () {});
});
