// The link to a state: read from the fragment as the page opens, applied with the first frame,
// kept up to date with the state, and copied by its button.
import { $, n_range } from "./program.js";
import { lang, lang_in_link, say, t } from "./language.js";
import { fill } from "./readings.js";
import { marks_on, set_n, show_marks } from "./controls.js";
import { set_media, set_view, view_named } from "./lesson.js";

// A link opens a state: "#n=1.52&dir=2&marks=1&lang=en" (the fragment, so that it works from
// file:// and from any server), every part optional; "view=T" (or amplitude, phase) another
// quantity, and "n1=1.51&n2=1" with "k2=…" any two media instead of n and dir. Read here for the language, which the
// page needs before the program runs; the rest is applied with the first frame (open_link).
var linked = location.hash.length > 1;
export var link = { fields: {}, ok: true };
if (linked) {
  location.hash.slice(1).split("&").forEach(function (pair) {
    var eq = pair.indexOf("="), key = eq < 0 ? pair : pair.slice(0, eq);
    if (["n", "dir", "marks", "lang", "view", "n1", "n2", "k2"].indexOf(key) < 0 || eq < 0 || key in link.fields) link.ok = false;
    else {
      try { link.fields[key] = decodeURIComponent(pair.slice(eq + 1)); } catch { link.ok = false; }
    }
  });
  // The view's name C++ checks with the rest (open_link).
  var allowed = { dir: ["1", "2"], marks: ["0", "1"], lang: ["ja", "en"] };
  Object.keys(allowed).forEach(function (key) {
    if (key in link.fields && allowed[key].indexOf(link.fields[key]) < 0) link.ok = false;
  });
  // n and dir name air and one medium, n1, n2 and k2 any two: one or the other.
  var has = function (key) { return key in link.fields; };
  if ((has("n") || has("dir")) && (has("n1") || has("n2") || has("k2"))) link.ok = false;
  // An index given is never empty, which the bridge would take as not given.
  ["n1", "n2", "k2"].forEach(function (key) { if (link.fields[key] === "") link.ok = false; });
}

// Every part of the link is checked before any is applied: n by the program's own rule, as the
// field's; anything else opens the start state and says so.
export function open_link() {
  if (!linked) return;
  var fields = link.fields, ok = link.ok;
  if (ok && "view" in fields) ok = view_named(fields.view);
  if (ok && "n" in fields) ok = set_n(fields.n);
  if (ok && ("n1" in fields || "n2" in fields || "k2" in fields))
    ok = set_media([fields.n1 || "", fields.n2 || "", fields.k2 || ""]) === 1;
  if (ok && "dir" in fields) Module._web_set_direction(+fields.dir);
  if (ok && "view" in fields) set_view(fields.view);
  if (ok && fields.marks === "1") show_marks(true);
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
  var fragment = "#" + (now.view !== "R" ? "view=" + now.view + "&" : "") + pair +
                 (marks_on ? "&marks=1" : "") + (lang_in_link ? "&lang=" + lang : "");
  // The start state has no fragment until the state first leaves it.
  if (linked || fragment !== "#n=" + n_range().start + "&dir=1") {
    linked = true;
    if (location.hash !== fragment) history.replaceState(null, "", fragment);
  }
}
$("copy-link").addEventListener("click", function () {
  var done = function () { say($("link-message"), "linkCopied"); };
  if (navigator.clipboard && navigator.clipboard.writeText)
    navigator.clipboard.writeText(location.href).then(done, function () {});
});
