// The browser edition's window: the canvas with a 2-D context that the frame in memory is
// copied onto. GLUT's own glutCreateWindow would make a WebGL context the program never uses.
mergeInto(LibraryManager.library, {
  glutCreateWindow: function(name) {
    Module.chartContext = Module['canvas'].getContext('2d');
    return Module.chartContext ? 1 : 0;
  },

  web_present: function(rgba, width, height) {
    var ctx = Module.chartContext;
    if (!Module.chartImage) Module.chartImage = ctx.createImageData(width, height);
    Module.chartImage.data.set(HEAPU8.subarray(rgba, rgba + width * height * 4));
    ctx.putImageData(Module.chartImage, 0, 0);
    if (Module['onFrame']) Module['onFrame']();
  },
});
