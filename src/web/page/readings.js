// The state and readouts beside the chart, and the chart's description for a screen reader,
// following every frame.
function refresh() {
  var now = program_state();
  keep_link(now.n, now.direction);
  if (fitted_direction !== null && fitted_direction !== now.direction) refit();
  $("n").textContent = now.n;
  $("direction").textContent = t.dir[now.direction];
  $("direction-1").setAttribute("aria-pressed", now.direction === 1);
  $("direction-2").setAttribute("aria-pressed", now.direction === 2);
  $("normal").textContent = now.normal;
  $("brewster").textContent = now.brewster;
  $("critical").textContent = now.critical || "";
  document.querySelectorAll(".critical").forEach(function (el) { el.hidden = now.critical === null; });
  // The critical angle's line changes the readouts' height, which the chart's size allows for.
  if (current && (current.critical === null) !== (now.critical === null)) {
    current = now;
    fit_chart();
  }
  current = now;
  describe_chart();
  announce(state_text());
}

// What the chart shows, in words, for a screen reader: the canvas's text alternative follows
// the state, the probe, the fit and the marks. A change of state is also said through a live
// region once the input rests, so that a held key is not read out step by step.
var current = null, announced = null, announce_timer = null;
function fill(text, subs) {
  Object.keys(subs).forEach(function (k) { text = text.replace("{" + k + "}", subs[k]); });
  return text;
}
function state_text() {
  var now = current;
  return fill(t.stateText, { n: now.n, dir: t.dir[now.direction], normal: now.normal, brewster: now.brewster }) +
         (now.critical !== null ? fill(t.criticalText, { critical: now.critical }) : "") +
         (lang === "ja" ? "。" : ".");
}
function describe_chart() {
  if (!current) return;
  var text = t.chart + " " + state_text();
  if (probe.textContent) text += " " + fill(t.probeLabel, { probe: probe.textContent });
  if (!fit.hidden && !fit.hasAttribute("aria-busy") && fit.textContent)
    text += " " + fill(t.fitLabel, { fit: fit.textContent.split("\n")[0] });
  if (marks_on) text += " " + t.marksLabel;
  canvas.setAttribute("aria-label", text);
}
function announce(text) {
  if (announced === null) announced = text;  // the state the page opened with goes unsaid
  clearTimeout(announce_timer);
  announce_timer = setTimeout(function () {
    if (text !== announced) $("announce").textContent = announced = text;
  }, 1000);
}
