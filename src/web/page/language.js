// The page's language: chosen as it opens, picked by its buttons, and every text of texts.js
// set through it.
import { texts } from "./texts.js";
import { $, ended, running } from "./program.js";
import { link_language } from "./link.js";
import { fit_chart } from "./chart.js";
import { describe_chart, fill, hush_state, refresh } from "./readings.js";
import { lesson_language } from "./lesson.js";
import { films_language } from "./films.js";
import { spectrum_language } from "./film_scan.js";
import { probe, slider } from "./probe.js";
import { reader_problem, refit, tell_problem } from "./data.js";

// The language: the link's, else the one picked on this page before (kept in the browser's
// local storage, never sent anywhere), else Japanese for a browser that prefers Japanese and
// English for any other.
var storage = null;
try { storage = window.localStorage; } catch { storage = null; }
function remembered() {
  try { var l = storage && storage.getItem("reflectance-lang"); return l === "ja" || l === "en" ? l : null; }
  catch { return null; }
}
var prefs = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || "ja"];
var asked = link_language();
export var lang_in_link = asked === "ja" || asked === "en";
export var lang = lang_in_link ? asked : remembered() || (/^ja\b/i.test(prefs[0] || "") ? "ja" : "en");
export var t = texts[lang];
// A text the page shows for a while is set through say(), so that a change of language can
// say it again in the other. A value that is itself a text of the table, {text: key, ...its
// blanks}, is said in the same language.
export function say(el, key, subs) {
  el.dataset.say = key;
  el.dataset.subs = JSON.stringify(subs || {});
  el.textContent = key ? fill(t[key], said_subs(subs || {})) : "";
}
function said_subs(subs) {
  var out = {};
  Object.keys(subs).forEach(function (name) {
    var v = subs[name];
    out[name] = v && typeof v === "object" && t[v.text] ? fill(t[v.text], v) : v;
  });
  return out;
}
export function apply_language() {
  t = texts[lang];
  document.documentElement.lang = lang;
  document.title = t.title;
  document.querySelectorAll("[data-text]").forEach(function (el) { el.textContent = t[el.dataset.text]; });
  document.querySelectorAll("[data-say]").forEach(function (el) {
    if (el.dataset.say) say(el, el.dataset.say, JSON.parse(el.dataset.subs));
  });
  films_language();
  spectrum_language();
  $("lang-ja").setAttribute("aria-pressed", lang === "ja");
  $("lang-en").setAttribute("aria-pressed", lang === "en");
  if (probe.textContent) slider.setAttribute("aria-valuetext", probe.textContent);
  lesson_language();
  describe_chart();
}

// The language picked here is kept for the next visit and goes into the link.
function pick_language(l) {
  lang = l;
  lang_in_link = true;
  try { if (storage) storage.setItem("reflectance-lang", l); } catch { /* not kept */ }
  apply_language();
  fit_chart();  // the panel's text takes another height
  hush_state();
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
