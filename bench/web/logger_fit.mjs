// Benchmark of the bench's fit on the page in Debian's headless Chromium: the logger's export that
// bench_fit's BM_logger_fit reads and fits (10,000 readings, s light in run 1 and p light in run
// 2, written by bench_logger_file), dropped on the page, its runs chosen as s and p and the free
// scale and the table's zero ticked, as a student does. Then, each round, the zero unticked and
// ticked again: timed from the tick to the fit's report written (and to its frame painted), with
// the reading and the fit apart, and the fit of the zero unticked beside it. The core's read and
// fit alone follow, timed in the page around the bridge's calls. Measures only; asserts nothing.
// On two cores, as the page's figures are taken:
//   cmake --build --preset web && cmake --build --preset bench --target bench_logger_file_tool
//   taskset -c 0,1 node bench/web/logger_fit.mjs [rounds]        (after npm ci in tests/web)
// REFLECTANCE_LOGGER_FILE names the tool that writes the file (build-bench/bench/bench_logger_file).
import { execFileSync } from "node:child_process";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
process.env.REFLECTANCE_WEB_PAGE ??= path.join(root, "build-web/reflectance.html");
const { launch, open, settle } = await import("../../tests/web/support.mjs");

const rounds = Number(process.argv[2] || 30);
const tool = process.env.REFLECTANCE_LOGGER_FILE ?? path.join(root, "build-bench/bench/bench_logger_file");
const text = execFileSync(tool, { encoding: "utf8", maxBuffer: 1 << 24 });
const sorted = (v) => [...v].sort((a, b) => a - b);
const median = (v) => sorted(v)[Math.floor(v.length / 2)];
const p95 = (v) => sorted(v)[Math.min(v.length - 1, Math.floor(v.length * 0.95))];

// A browser as users run it, each page in a process of its own.
const browser = await launch({ one_process: false });
const version = await browser.version();
const page = await open(browser, { language: "en-US" });
// The student's way to the fit: the file dropped, its two runs named, the bench's two boxes.
await page.evaluate((t) => {
  const transfer = new DataTransfer();
  transfer.items.add(new File([t], "logger.csv", { type: "text/csv" }));
  document.body.dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true }));
}, text);
await page.waitForFunction(() => document.querySelectorAll("#runs-list select").length === 2);
await page.select("#run-0", "s");
await page.select("#run-1", "p");
await page.click("#bench summary");
await page.click("#bench-scale");
const fitted = () => page.waitForFunction(() => !document.getElementById("fit").hasAttribute("aria-busy"));
await fitted();
// Hooked once the bridge's calls have been made: emscripten puts each export in place of its
// first wrapper at its first call.
await page.evaluate(() => {
  // A round from the change of the zero's box: the bytes read again (web_load_data), the fit in
  // its task after the next frame (web_fit), its report written (#fit no longer aria-busy) and
  // the frame that shows it painted (a message posted from its first animation frame callback).
  var round = null, fit = document.getElementById("fit");
  window.benchRounds = [];
  document.addEventListener("change", function (e) {
    if (e.target.id === "bench-angle") round = { angle: e.target.checked, given: performance.now() };
  }, true);
  // After the page's own listener, on the form.
  window.addEventListener("change", function (e) {
    if (round && e.target.id === "bench-angle") round.handled = performance.now();
  });
  var load = Module._web_load_data, fit_n = Module._web_fit;
  Module._web_load_data = function (size) {
    var start = performance.now(), read = load(size);
    if (round) round.read = [start, performance.now()];
    return read;
  };
  Module._web_fit = function () {
    var start = performance.now(), report = fit_n();
    if (round) round.fit = [start, performance.now()];
    return report;
  };
  new MutationObserver(function () {
    if (!round || !round.fit || fit.hasAttribute("aria-busy")) return;
    var done = round;
    round = null;
    done.shown = performance.now();
    done.report = fit.textContent;
    requestAnimationFrame(function () {
      var channel = new MessageChannel();
      channel.port1.onmessage = function () { done.painted = performance.now(); window.benchRounds.push(done); };
      channel.port2.postMessage(0);
    });
  }).observe(fit, { attributes: true, attributeFilter: ["aria-busy"] });
});

let count = 0;
async function tick() {
  await page.click("#bench-angle");
  ++count;
  await page.waitForFunction((n) => window.benchRounds.length >= n, { timeout: 30000 }, count);
  await settle(page);
}
await tick();
const load_before = os.loadavg();
for (let k = 0; k < rounds; ++k) {
  await tick();
  await tick();
}
const load_after = os.loadavg();
const all = await page.evaluate(() => window.benchRounds);
const report = all[all.length - 1].report;
if (!/from 10000 values/.test(report) || !/\u03b80/.test(report))
  throw new Error(`not the fit of 10,000 values with the table's zero: ${report}`);

// The core alone: the same bytes into the bridge's buffer, read and fitted, in one task each time.
const core = await page.evaluate((t, n) => {
  const bytes = new TextEncoder().encode(t), out = [];
  for (let k = 0; k < n; ++k) {
    const start = performance.now();
    Module.HEAPU8.set(bytes, Module._web_data_buffer());
    if (Module._web_load_data(bytes.length) !== 1) throw new Error(Module.UTF8ToString(Module._web_data_problem()));
    const read = performance.now();
    Module.UTF8ToString(Module._web_fit());
    out.push({ read: read - start, fit: performance.now() - read, total: performance.now() - start });
  }
  return out;
}, text, rounds);
await browser.close();

const figures = (v) => `median ${median(v).toFixed(1)} ms, 95th percentile ${p95(v).toFixed(1)} ms`;
console.log(`${version}, ${os.availableParallelism()} cores for node and the browser; ` +
            `load average ${load_before[0].toFixed(2)} before, ${load_after[0].toFixed(2)} after`);
console.log(`the report: ${report.split("\n").slice(0, 2).join("; ")}`);
for (const angle of [true, false]) {
  const of = all.slice(1).filter((r) => r.angle === angle);
  console.log(`${of.length} rounds, the table's zero ${angle ? "ticked (free scale and zero)" : "unticked (free scale)"}:`);
  console.log(`  tick to report written: ${figures(of.map((r) => r.shown - r.given))}; ` +
              `to its frame painted: ${figures(of.map((r) => r.painted - r.given))}`);
  console.log(`  the change's listener ${figures(of.map((r) => r.handled - r.given))}, ` +
              `of which the read (web_load_data) ${figures(of.map((r) => r.read[1] - r.read[0]))}; ` +
              `then to the fit's task ${figures(of.map((r) => r.fit[0] - r.handled))}; ` +
              `the fit (web_fit) ${figures(of.map((r) => r.fit[1] - r.fit[0]))}; ` +
              `the report written to its frame painted ${figures(of.map((r) => r.painted - r.shown))}`);
}
console.log(`the core alone, ${core.length} reads and fits with the zero: read + fit ${figures(core.map((c) => c.total))} ` +
            `(the read ${figures(core.map((c) => c.read))}, the fit ${figures(core.map((c) => c.fit))})`);
