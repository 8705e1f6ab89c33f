// The benchmark's page only (reflectance_bench.html, after the page's own script): when the
// page's script ran, when the program was ready and drew its first frame, when the animation
// frame that shows it ran, and when that frame's layout and paint were done.
(function () {
  var times = window.reflectanceTimes = { script: performance.now() };
  var ready = Module.onRuntimeInitialized, frame = Module.onFrame;
  Module.onRuntimeInitialized = function () {
    times.runtime = performance.now();
    ready();
  };
  Module.onFrame = function () {
    if (times.drawn === undefined) {
      times.drawn = performance.now();
      requestAnimationFrame(function () {
        window.reflectanceFirstFrame = performance.now();
        // Posted before the page's own message of this frame, which shows the panel.
        var channel = new MessageChannel();
        channel.port1.onmessage = function () { times.painted = performance.now(); };
        channel.port2.postMessage(0);
      });
    }
    frame();
  };
})();
