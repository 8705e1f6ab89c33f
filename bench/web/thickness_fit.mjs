// Benchmark of the page's thickness fit in Debian's headless Chromium, against bench_fit's
// BM_thickness_fit: MgF2 of 1234 nm on crown glass, both with their dispersion, the model's own
// spectrum at 1,000 wavelengths from 400 to 900 nm (reflectance-export csv --at writes it), given
// to the page as a spectrum's file and fitted on the films' stack from 1000 nm (and from a typed
// index of 1.35 with the index), as the page's button fits it: the fit, its report in both
// languages and the fitted layer put into the stack. Measures only; asserts nothing. On two
// cores, as the page's figures are taken:
//   cmake --build --preset web && cmake --build --preset ci
//   taskset -c 0,1 node bench/web/thickness_fit.mjs [fits]        (after npm ci in tests/web)
import { execFileSync } from "node:child_process";
import path from "node:path";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
process.env.REFLECTANCE_WEB_PAGE ??= path.join(root, "build-web/reflectance.html");
const tool = process.env.REFLECTANCE_EXPORT ?? path.join(root, "build-ci/reflectance-export");
const { launch, page_url } = await import("../../tests/web/support.mjs");

const fits = Number(process.argv[2] || 5);
const nm = Array.from({ length: 1000 }, (_, k) => 400 + 500 * k / 999);
const csv = execFileSync(tool, ["csv", "--layers", "MgF2:1234", "--n2", "crown-glass", "--view", "spectrum",
                                "--at", nm.map(String).join(",")], { maxBuffer: 1 << 26 }).toString();
const rows = csv.trim().split("\n").slice(1).map((line) => line.split(","));
if (rows.length !== 1000) throw new Error(`${rows.length} rows of the spectrum`);
const spectrum = "Wavelength (nm),R\n" + rows.map((r) => `${r[0]},${r[3]}\n`).join("");

const browser = await launch({ one_process: false });
const results = [];
for (const [label, layers, index] of [["the thickness", "MgF2:1000", 0],
                                      ["the thickness and the index (from n = 1.35)", "1.35:1000", 1]]) {
  const page = await browser.newPage();
  await page.goto(`${page_url}#layers=${layers}&n2=crown-glass&view=spectrum`);
  await page.waitForFunction(() => window.reflectanceFrames >= 1);
  const times = await page.evaluate((text, start, fit_index, count) => {
    const bytes = new TextEncoder().encode(text);
    Module.HEAPU8.set(bytes, Module._web_data_buffer());
    const read = JSON.parse(Module.UTF8ToString(Module._web_load_spectrum(0, bytes.length)));
    if (!read.ok) throw new Error(read.en);
    const out = [];
    // The stack as the films' panel hands it over, its start again before each fit.
    const texts = ["", start, "crown-glass", "", "", "", "spectrum", "", ""];
    const films = () => {
      const at = Module._web_films_text(), lengths = [];
      let used = 0;
      for (const t of texts) {
        const b = new TextEncoder().encode(t);
        Module.HEAPU8.set(b, at + used);
        lengths.push(b.length);
        used += b.length;
      }
      const problem = Module.UTF8ToString(Module._web_set_films(...lengths));
      if (problem) throw new Error(problem);
    };
    for (let k = 0; k < count; ++k) {
      films();
      const ms = Module._web_time_spectrum_fit(1, fit_index, 0);
      if (ms < 0) throw new Error(Module.UTF8ToString(Module._web_fit_spectrum(1, fit_index, 0)));
      out.push(ms);
    }
    films();
    return { out, line: JSON.parse(Module.UTF8ToString(Module._web_fit_spectrum(1, fit_index, 0))).en[0] };
  }, spectrum, layers, index, fits);
  await page.close();
  const sorted = [...times.out].sort((a, b) => a - b);
  results.push(`${label}: median ${sorted[Math.floor(sorted.length / 2)].toFixed(1)} ms ` +
               `(${sorted[0].toFixed(1)} - ${sorted[sorted.length - 1].toFixed(1)}) over ${fits} fits, ${times.line}`);
}
await browser.close();
console.log(`The page's thickness fit, 1,000 wavelengths:\n  ${results.join("\n  ")}`);
