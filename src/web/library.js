// The browser edition's window: the canvas with a 2-D context that the frame in memory is
// copied onto. GLUT's own glutCreateWindow would make a WebGL context the program never uses.
mergeInto(LibraryManager.library, {
  glutCreateWindow: function(name) {
    Module.chartContext = Module['canvas'].getContext('2d');
    return Module.chartContext ? 1 : 0;
  },

  // The image is a view of the frame in the program's memory, not a copy of it: the frame never
  // moves, and the memory never grows (a new view is made if it ever did).
  web_present: function(rgba, width, height) {
    var ctx = Module.chartContext, image = Module.chartImage;
    if (!image || image.data.buffer !== HEAPU8.buffer || image.data.byteOffset !== rgba)
      image = Module.chartImage = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4),
                                                width, height);
    ctx.putImageData(image, 0, 0);
    if (Module['onFrame']) Module['onFrame']();
  },
});
