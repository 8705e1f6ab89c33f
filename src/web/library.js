// The browser edition's window: the canvas with a 2-D context that the frame in memory is
// copied onto. GLUT's own glutCreateWindow would make a WebGL context the program never uses.
mergeInto(LibraryManager.library, {
  glutCreateWindow: function(name) {
    Module.chartContext = Module['canvas'].getContext('2d');
    return Module.chartContext ? 1 : 0;
  },

  // GLUT's main loop, except that the first frame is drawn at once instead of in the next
  // animation frame: the program starts as the page is read, and the browser shows the frame in
  // its next animation frame without drawing it there. Every later frame, a key's included, is
  // asked for by glutPostRedisplay and drawn in the next animation frame.
  glutMainLoop__deps: ['$GLUT', '$Browser'],
  glutMainLoop: function() {
    var canvas = Module['canvas'];
    Browser.exitFullscreen();
    Browser.setCanvasSize(canvas.width, canvas.height, true);
    if (GLUT.reshapeFunc) {{{ makeDynCall('vii', 'GLUT.reshapeFunc') }}}(canvas.width, canvas.height);
    if (GLUT.displayFunc) {{{ makeDynCall('v', 'GLUT.displayFunc') }}}();
    throw 'unwind';
  },

  // The image is a view of the frame in the program's memory, not a copy of it: the frame never
  // moves, and the memory never grows (a new view is made if it ever did). The chart's frames
  // are counted by the page's onFrame, the ray picture's by its onRaysFrame.
  web_present: function(rgba, width, height) {
    var rays = Module.drawingRays;
    var ctx = rays ? Module.raysContext : Module.chartContext, image = Module.chartImage;
    if (!image || image.data.buffer !== HEAPU8.buffer || image.data.byteOffset !== rgba)
      image = Module.chartImage = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4),
                                                width, height);
    ctx.putImageData(image, 0, 0);
    var done = rays ? Module['onRaysFrame'] : Module['onFrame'];
    if (done) done();
  },
});
