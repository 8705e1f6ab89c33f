// Benchmark of a drag on the ray picture in Debian's headless Chromium: the mouse held down on
// the picture and moved along an arc, one move per animation frame, each of which redraws the
// chart with the probe's line and the ray picture. For each frame, the work it costs: the page's
// pointermove handler (the probe's values and texts) and, in the animation frame that follows,
// from its first callback to the end of its layout and paint (a message posted once the ray
// picture is drawn), with the chart's pass and the picture's pass apart. Measures only; asserts
// nothing. The passes alone follow, timed in the page (web_time_passes, web_time_rays_passes).
// On two cores, as the target states it:
//   cmake --build --preset web
//   taskset -c 0,1 node bench/web/rays_drag.mjs [moves]        (after npm ci in tests/web)
// REFLECTANCE_BENCH_LINK=FRAGMENT opens another state (default n=1.50&rays=1), e.g. the picture
// beside a stack's spectrum: layers=MgF2:99.6&n2=crown-glass&view=spectrum&rays=1.
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
process.env.REFLECTANCE_WEB_PAGE ??= path.join(root, "build-web/reflectance.html");
const { launch, page_url } = await import("../../tests/web/support.mjs");

const moves = Number(process.argv[2] || 300);
const sorted = (v) => [...v].sort((a, b) => a - b);
const median = (v) => sorted(v)[Math.floor(v.length / 2)];
const p95 = (v) => sorted(v)[Math.min(v.length - 1, Math.floor(v.length * 0.95))];

// A browser as users run it, each page in a process of its own.
const browser = await launch({ one_process: false });
const version = await browser.version();
const page = await browser.newPage();
await page.setViewport({ width: 1920, height: 1080 });
await page.goto(`${page_url}#${process.env.REFLECTANCE_BENCH_LINK ?? "n=1.50&rays=1"}`);
await page.waitForFunction(() => window.reflectanceRaysFrames >= 1);
await page.evaluate(() => {
  var canvas = document.getElementById("rays"), frame = null;
  window.benchFrames = [];
  window.addEventListener("pointermove", function (e) {
    if (e.target !== canvas) return;
    frame = { input: performance.now() };
    // Asked for before the page's own, so first in the frame that draws.
    requestAnimationFrame(function () { if (frame) frame.start = performance.now(); });
  }, true);
  canvas.addEventListener("pointermove", function () { if (frame) frame.handled = performance.now(); });
  var chart = Module.onFrame, rays = Module.onRaysFrame;
  Module.onFrame = function () {
    if (frame && frame.start !== undefined) frame.chart = performance.now();
    chart();
  };
  Module.onRaysFrame = function () {
    rays();
    if (!frame || frame.start === undefined || frame.chart === undefined) return;
    var done = frame;
    frame = null;
    done.rays = performance.now();
    var channel = new MessageChannel();
    channel.port1.onmessage = function () { done.painted = performance.now(); window.benchFrames.push(done); };
    channel.port2.postMessage(0);
  };
});

const box = await (await page.$("#rays")).boundingBox();
const at = (x, y) => [box.x + x * box.width / 800, box.y + y * box.height / 600];
await page.mouse.move(...at(300, 230));
await page.mouse.down();
await page.waitForFunction(() => window.benchFrames.length >= 1, { polling: "raf" });
await page.evaluate(() => { window.benchFrames = []; });
const load_before = os.loadavg();
for (let k = 1; k <= moves; ++k) {
  // Back and forth over the angles from 0 to 89 degrees, 230 pixels from the point of incidence.
  const a = (89 * (k % 180 < 90 ? k % 90 : 90 - k % 90) / 90) * Math.PI / 180;
  await page.mouse.move(...at(400 - 230 * Math.sin(a), 330 - 230 * Math.cos(a)));
  await page.waitForFunction((n) => window.benchFrames.length >= n, { polling: "raf", timeout: 5000 }, k)
    .catch(async () => { throw new Error(`move ${k}: ${JSON.stringify(await page.evaluate(() => window.benchFrames.length))}`); });
}
await page.mouse.up();
const load_after = os.loadavg();
const frames = await page.evaluate(() => window.benchFrames);
// The two passes alone, at the angle the drag ended at, drawn into memory and onto their canvases.
const passes = await page.evaluate(() => [Module._web_time_passes(200), Module._web_time_rays_passes(200)]);
await browser.close();

const total = frames.map((f) => (f.handled - f.input) + (f.painted - f.start));
const of = (f) => frames.map(f);
const parts = [
  ["pointermove handler", of((f) => f.handled - f.input)],
  ["chart's pass (frame start to chart drawn)", of((f) => f.chart - f.start)],
  ["ray picture's pass (chart drawn to picture drawn)", of((f) => f.rays - f.chart)],
  ["layout and paint", of((f) => f.painted - f.rays)],
];
console.log(`${version}, ${os.availableParallelism()} cores for node and the browser: ${frames.length} frames of a drag on the ray picture`);
console.log(`frame work: median ${median(total).toFixed(2)} ms, 95th percentile ${p95(total).toFixed(2)} ms ` +
            `(target 16.7 ms); load average ${load_before[0].toFixed(2)} before, ${load_after[0].toFixed(2)} after`);
for (const [name, v] of parts)
  console.log(`  ${name}: median ${median(v).toFixed(2)} ms, 95th percentile ${p95(v).toFixed(2)} ms`);
console.log(`the passes alone (mean of 200 each): the chart ${passes[0].toFixed(2)} ms, ` +
            `the ray picture ${passes[1].toFixed(2)} ms`);
