// Benchmark of the browser edition in Debian's headless Chromium: the page's size, the time from
// opening it to its first chart frame beside the same time for a floor page, the time of a display
// pass in the page beside the same pass on emscripten's WebGL emulation (reflectance_webgl), and
// the fit of 10,000 measured values. Measures only; asserts nothing.
// It opens the benchmark's page, the page with bench/web/page_times.js, which records the times
// of the first frame (REFLECTANCE_WEB_PAGE names another that records them the same way).
// REFLECTANCE_WEB_PAGE_BESIDE names another build of the benchmark's page (an earlier commit's,
// say), opened in the same rounds as the page and the floor, so that the three meet the same load.
//   cmake --build --preset web --target reflectance_bench_page reflectance_webgl
//   node bench/web/bench.mjs [runs]        (after npm ci in tests/web)
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import zlib from "node:zlib";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
process.env.REFLECTANCE_WEB_PAGE ??= path.join(root, "build-web/reflectance_bench.html");
const { launch, page_file, page_url } = await import("../../tests/web/support.mjs");

const runs = Number(process.argv[2] || 10);
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const html = fs.readFileSync(page_file);
console.log(`page: ${html.length} bytes (${(html.length / 1048576).toFixed(2)} MiB), ` +
            `${zlib.gzipSync(html).length} bytes gzipped`);

// A browser as users run it, each page in a process of its own.
const browser = await launch({ one_process: false });
const version = await browser.version();

// Opening to the first frame, from file://, beside a floor: a page of the same byte count that
// paints one 800 x 600 image (the chart as a PNG) when it has loaded, padded with a comment. Both
// record, from navigation start, the moment they drew their image (reflectanceTimes.drawn), the
// animation frame that first shows it (window.reflectanceFirstFrame, taken in a
// requestAnimationFrame callback asked for when drawing), and the end of that frame's layout and
// paint (reflectanceTimes.painted, a message posted from that callback). The two are opened in
// turn, a new tab each time, in alternating order, so that both meet the same load of the machine.
const chart_png = await (async () => {
  const page = await browser.newPage();
  await page.goto(page_url);
  await page.waitForFunction(() => window.reflectanceFrames >= 1);
  const url = await page.evaluate(() => document.getElementById("chart").toDataURL("image/png"));
  await page.close();
  return url;
})();
const floor_dir = fs.mkdtempSync(path.join(os.tmpdir(), "reflectance-floor-"));
const floor_file = path.join(floor_dir, "floor.html");
{
  const head = `<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Floor</title></head>
<body><canvas id="c" width="800" height="600"></canvas><img id="i" hidden alt="" src="${chart_png}">
<script>
addEventListener("load", function () {
  document.getElementById("c").getContext("2d").drawImage(document.getElementById("i"), 0, 0);
  window.reflectanceTimes = { drawn: performance.now() };
  requestAnimationFrame(function () {
    window.reflectanceFirstFrame = performance.now();
    var channel = new MessageChannel();
    channel.port1.onmessage = function () { window.reflectanceTimes.painted = performance.now(); };
    channel.port2.postMessage(0);
    window.reflectanceFrames = 1;
  });
});
</script>
<!-- `;
  const tail = ` -->
</body></html>
`;
  const pad = html.length - Buffer.byteLength(head + tail);
  if (pad < 0) throw new Error("the chart's PNG is larger than the page");
  fs.writeFileSync(floor_file, head + "x".repeat(pad) + tail);
}
const floor_url = pathToFileURL(floor_file).href;
const beside_file = process.env.REFLECTANCE_WEB_PAGE_BESIDE;
const beside_url = beside_file ? pathToFileURL(path.resolve(beside_file)).href : null;
async function first_frame(url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 1024 });
  await page.goto(url);
  await page.waitForFunction(() => window.reflectanceTimes && window.reflectanceTimes.painted !== undefined);
  const t = await page.evaluate(() => ({ frame: window.reflectanceFirstFrame, ...window.reflectanceTimes }));
  await page.close();
  return t;
}
const range = (v) => `${Math.min(...v).toFixed(1)} to ${Math.max(...v).toFixed(1)}`;
const load_before = os.loadavg();
const first = [], script = [], runtime = [], page_drawn = [], page_painted = [];
const floor = [], drawn = [], painted = [], ratios = [], painted_ratios = [];
const beside = [];
for (let k = 0; k < runs; ++k) {
  let t, f, b;
  // In turn, each first as often as the others.
  const opens = [async () => { t = await first_frame(page_url); }, async () => { f = await first_frame(floor_url); }];
  if (beside_url) opens.push(async () => { b = await first_frame(beside_url); });
  for (let i = 0; i < opens.length; ++i) await opens[(i + k) % opens.length]();
  if (b) beside.push(b);
  first.push(t.frame);
  script.push(t.script);
  runtime.push(t.runtime);
  page_drawn.push(t.drawn);
  page_painted.push(t.painted);
  floor.push(f.frame);
  drawn.push(f.drawn);
  painted.push(f.painted);
  ratios.push(t.frame / f.frame);
  painted_ratios.push(t.painted / f.painted);
}
const load_after = os.loadavg();
fs.rmSync(floor_dir, { recursive: true, force: true });
console.log(`${version}: first chart frame ${median(first).toFixed(1)} ms after the page is opened ` +
            `(median of ${runs}; ${range(first)}); the page's script ran at ${median(script).toFixed(1)} ms, ` +
            `the program was ready at ${median(runtime).toFixed(1)} ms and drew the chart at ` +
            `${median(page_drawn).toFixed(1)} ms (${range(page_drawn)}); that frame was painted at ` +
            `${median(page_painted).toFixed(1)} ms (${range(page_painted)})`);
console.log(`floor, a page of ${html.length} bytes painting one 800 x 600 PNG on load: its frame ` +
            `${median(floor).toFixed(1)} ms (median of ${runs}; ${range(floor)}), the image drawn at ` +
            `${median(drawn).toFixed(1)} ms (${range(drawn)}), the frame painted at ` +
            `${median(painted).toFixed(1)} ms (${range(painted)})`);
console.log(`first frame / floor's frame: ${(median(first) / median(floor)).toFixed(2)} (ratio of the ` +
            `medians); per pair ${median(ratios).toFixed(2)} median, ${Math.min(...ratios).toFixed(2)} to ` +
            `${Math.max(...ratios).toFixed(2)}; painted / floor's painted ` +
            `${(median(page_painted) / median(painted)).toFixed(2)} (per pair ${median(painted_ratios).toFixed(2)}, ` +
            `${Math.min(...painted_ratios).toFixed(2)} to ${Math.max(...painted_ratios).toFixed(2)}); ` +
            `chart drawn / floor's image drawn ${(median(page_drawn) / median(drawn)).toFixed(2)}; load average ${load_before[0].toFixed(2)} ` +
            `before, ${load_after[0].toFixed(2)} after`);
if (beside.length) {
  const of = (key) => beside.map((b) => b[key]);
  const pairs = (key, mine) => beside.map((b, k) => mine[k] / b[key]);
  const by_floor = beside.map((b, k) => b.frame / floor[k]), by_page = pairs("frame", first);
  console.log(`beside, ${beside_file} (${fs.statSync(beside_file).size} bytes): first chart frame ` +
              `${median(of("frame")).toFixed(1)} ms (${range(of("frame"))}), script at ${median(of("script")).toFixed(1)} ms, ` +
              `ready at ${median(of("runtime")).toFixed(1)} ms, drawn at ${median(of("drawn")).toFixed(1)} ms, painted at ` +
              `${median(of("painted")).toFixed(1)} ms; its frame / floor's frame ${(median(of("frame")) / median(floor)).toFixed(2)} ` +
              `(per pair ${median(by_floor).toFixed(2)}, ${Math.min(...by_floor).toFixed(2)} to ${Math.max(...by_floor).toFixed(2)}); ` +
              `the page's first frame / its ${(median(first) / median(of("frame"))).toFixed(2)} (per pair ` +
              `${median(by_page).toFixed(2)}, ${Math.min(...by_page).toFixed(2)} to ${Math.max(...by_page).toFixed(2)}), ` +
              `painted / its painted per pair ${median(pairs("painted", page_painted)).toFixed(2)}`);
}

// A display pass in the page: the program's display(), softgl.cpp drawing and the canvas copy.
const page = await browser.newPage();
await page.goto(page_url);
await page.waitForFunction(() => window.reflectanceFrames >= 1);
const passes = [];
for (let k = 0; k < runs; ++k) passes.push(await page.evaluate(() => Module._web_time_passes(200)));
console.log(`display pass, frame in memory + canvas: ${median(passes).toFixed(3)} ms (median of ${runs} x 200)`);
// Of which the copy of the frame onto the canvas.
const copies = [];
for (let k = 0; k < runs; ++k)
  copies.push(await page.evaluate(() => {
    const ctx = Module.chartContext, start = performance.now();
    for (let i = 0; i < 200; ++i) ctx.putImageData(Module.chartImage, 0, 0);
    ctx.getImageData(0, 0, 1, 1);
    return (performance.now() - start) / 200;
  }));
console.log(`  of which the canvas copy (putImageData): ${median(copies).toFixed(3)} ms`);
await page.close();

// Measurements: 10,000 values of Rp read from a picked file, as a student's file would be, and
// fitted. The longest task while loading says how long the page cannot take input.
const dir = fs.mkdtempSync(path.join(os.tmpdir(), "reflectance-bench-"));
const lab = path.join(dir, "lab.csv");
let text = "angle,Rp\n";
for (let k = 0; k < 10000; ++k) {
  const a = (89 * k / 9999).toFixed(4), c = Math.cos(a * Math.PI / 180), s = Math.sin(a * Math.PI / 180);
  const q = Math.sqrt(1.5 * 1.5 - s * s), p = (2.25 * c - q) / (2.25 * c + q);
  text += `${a},${(p * p).toFixed(6)}\n`;
}
fs.writeFileSync(lab, text);
const longest = [], fits = [];
for (let k = 0; k < runs; ++k) {
  const data_page = await browser.newPage();
  await data_page.setViewport({ width: 1280, height: 1024 });
  await data_page.goto(page_url);
  await data_page.waitForFunction(() => window.reflectanceFrames >= 1);
  await data_page.evaluate(() => {
    window.longestTask = 0;
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) window.longestTask = Math.max(window.longestTask, e.duration);
    }).observe({ type: "longtask" });
  });
  await (await data_page.$("#data-file")).uploadFile(lab);
  await data_page.waitForFunction(() => document.getElementById("fit").textContent !== "" &&
                                        !document.getElementById("fit").hasAttribute("aria-busy"));
  await new Promise((r) => setTimeout(r, 200));
  longest.push(await data_page.evaluate(() => window.longestTask));
  fits.push(await data_page.evaluate(() => {
    const start = performance.now();
    Module._web_fit();
    return performance.now() - start;
  }));
  await data_page.close();
}
fs.rmSync(dir, { recursive: true, force: true });
console.log(`fit of 10,000 values of Rp in the page: ${median(fits).toFixed(1)} ms (median of ${runs}); ` +
            `longest task while loading them: ${median(longest).toFixed(0)} ms (median; ` +
            `${Math.min(...longest).toFixed(0)} to ${Math.max(...longest).toFixed(0)}; 0 means none over 50 ms)`);

// The same pass on the WebGL emulation, with a one-pixel read at the end so that the time
// includes the drawing that WebGL only queues.
const webgl = path.join(root, "build-web/bench/web/reflectance_webgl.js");
if (fs.existsSync(webgl)) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "reflectance-webgl-"));
  const file = path.join(dir, "webgl.html");
  fs.writeFileSync(file, `<!DOCTYPE html><canvas id="c" width="800" height="600"></canvas>
<script>var Module = { canvas: document.getElementById("c"),
  postRun: [function () { setTimeout(function () { window.ready = true; }, 100); }] };</script>
<script src="${pathToFileURL(webgl).href}"></script>`);
  const gl_page = await browser.newPage();
  const problems = [];
  gl_page.on("pageerror", (e) => problems.push(String(e)));
  gl_page.on("console", (m) => { if (m.type() === "error") problems.push(m.text()); });
  await gl_page.goto(pathToFileURL(file).href);
  await gl_page.waitForFunction(() => window.ready, { timeout: 30000 });
  const gl_passes = [];
  for (let k = 0; k < runs; ++k)
    gl_passes.push(await gl_page.evaluate(() => {
      const pixel = new Uint8Array(4);
      const start = performance.now();
      Module._web_time_passes(50);
      Module.ctx.readPixels(0, 0, 1, 1, Module.ctx.RGBA, Module.ctx.UNSIGNED_BYTE, pixel);
      return (performance.now() - start) / 50;
    }));
  console.log(`display pass, WebGL emulation: ${median(gl_passes).toFixed(3)} ms (median of ${runs} x 50)` +
              (problems.length ? `; page reported: ${problems.slice(0, 3).join(" | ")}` : ""));
  await gl_page.close();
  fs.rmSync(dir, { recursive: true, force: true });
}
await browser.close();
