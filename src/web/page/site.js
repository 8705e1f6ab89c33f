// The site (build-web/site/, whose index.html links the manifest): its service worker, which
// keeps the site for use without the network, and a notice once a new version has replaced the
// kept one. The single page has no manifest and registers nothing, nor does a page from disk or
// in a browser without service workers.
import { $ } from "./program.js";
import { say } from "./language.js";

var site_worker = document.querySelector('link[rel="manifest"]') && /^https?:$/.test(location.protocol) &&
                  navigator.serviceWorker;
if (site_worker) {
  // The page that a worker controlled from its start was kept before: a worker that takes it
  // over is a new version's. The first visit's worker only starts keeping the site.
  var site_kept = !!site_worker.controller;
  var site_updated = function () {
    if ($("site-message")) return;  // said once
    var note = document.createElement("p");
    note.id = "site-message";
    note.setAttribute("role", "status");
    $("readings").appendChild(note);
    say(note, "siteUpdated");
  };
  // Said once the new worker is active, with the old version's cache dropped.
  site_worker.addEventListener("controllerchange", function () {
    var worker = site_worker.controller;
    if (!site_kept) { site_kept = true; return; }
    if (!worker || worker.state === "activated") { site_updated(); return; }
    worker.addEventListener("statechange", function () { if (worker.state === "activated") site_updated(); });
  });
  // After the page has loaded, so that keeping the site's files takes nothing from the start.
  window.addEventListener("load", function () {
    site_worker.register("sw.js").catch(function () { /* the page works as before, online */ });
  });
}
