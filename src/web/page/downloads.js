// The downloads: the chart as PNG and the curves as CSV, named after the state.
import { $, program_state } from "./program.js";
import { canvas } from "./chart.js";

function save(blob, name) {
  var a = document.createElement("a");
  a.href = URL.createObjectURL(blob);
  a.download = name;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(function () { URL.revokeObjectURL(a.href); }, 10000);
}
function stem() {
  var now = program_state();
  var pair = now.media ? "-n1_" + now.n1 + "-n2_" + now.n2 + (now.k2 !== "0" ? "-k2_" + now.k2 : "")
                       : "-n" + now.n + "-direction" + now.direction;
  return "reflectance" + (now.view !== "R" ? "-" + now.view : "") + pair;
}
$("save-png").addEventListener("click", function () {
  var name = stem() + ".png";
  // The download is the chart alone: drawn without the probe's line for the copy, which
  // toBlob takes at once, then drawn again as it was.
  var probed = Module._web_draw_chart(0);
  canvas.toBlob(function (blob) { save(blob, name); }, "image/png");
  if (probed) Module._web_draw_chart(1);
});
export function save_csv(at, length, name) {
  save(new Blob([Module.HEAPU8.slice(at, at + length)], { type: "text/csv" }), name);
}
$("save-csv").addEventListener("click", function () {
  save_csv(Module._web_csv(), Module._web_csv_length(), stem() + ".csv");
});
