// Benchmark of the films on the page in Debian's headless Chromium: a step of the thickness
// slider with 50 layers in the spectrum view, which sets the layer, draws the spectrum of 401
// wavelengths and reads back the state and the link as the page does in the frame that follows.
// Measures only; asserts nothing. On two cores, as the page's figures are taken:
//   cmake --build --preset web
//   taskset -c 0,1 node bench/web/films.mjs [steps]        (after npm ci in tests/web)
import path from "node:path";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
process.env.REFLECTANCE_WEB_PAGE ??= path.join(root, "build-web/reflectance.html");
const { launch, page_url } = await import("../../tests/web/support.mjs");

const steps = Number(process.argv[2] || 400);
const browser = await launch({ one_process: false });
const page = await browser.newPage();
await page.goto(page_url);
await page.waitForFunction(() => window.reflectanceFrames >= 1);
const times = await page.evaluate((count) => {
  // The stack as the films' panel hands it over: 25 TiO2/SiO2 pairs on crown glass, a spectrum.
  const texts = ["", "(TiO2:51.9,SiO2:94.3)x25", "crown-glass", "", "", "", "spectrum", "", ""];
  const at = Module._web_films_text(), lengths = [];
  let used = 0;
  for (const text of texts) {
    const bytes = new TextEncoder().encode(text);
    Module.HEAPU8.set(bytes, at + used);
    lengths.push(bytes.length);
    used += bytes.length;
  }
  const problem = Module.UTF8ToString(Module._web_set_films(...lengths));
  if (problem) throw new Error(problem);
  const state = JSON.parse(Module.UTF8ToString(Module._web_state()));
  if (state.films.count !== 50) throw new Error("not 50 layers");
  const out = [];
  for (let k = 0; k < count; ++k) {
    const start = performance.now();
    Module._web_layer_thickness(1, 40 + (k % 200) * 0.1);
    Module._web_time_passes(1);  // the films' pass, into memory and onto the canvas
    JSON.parse(Module.UTF8ToString(Module._web_state()));
    Module.UTF8ToString(Module._web_films_link());
    out.push(performance.now() - start);
  }
  return out;
}, steps);
await browser.close();
const sorted = [...times].sort((a, b) => a - b);
const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
console.log(`${await Promise.resolve(steps)} slider steps, 50 layers, spectrum of 401 wavelengths: ` +
            `median ${at(0.5).toFixed(2)} ms, 95th percentile ${at(0.95).toFixed(2)} ms, ` +
            `largest ${sorted[sorted.length - 1].toFixed(2)} ms (an animation frame at 60 Hz: 16.7 ms)`);
