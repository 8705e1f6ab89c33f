# The platform's libraries, each found once. The project's libraries that call GL or GLUT only
# include their headers (reflectance_gl_api, reflectance_glut_api); the implementation is chosen
# by what the final target links: OpenGL::GL and GLUT::GLUT for the window, OSMesa::OSMesa for
# drawing into memory, or a stand-in of the tests and benchmarks.
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
find_package(GLUT REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(OSMESA REQUIRED IMPORTED_TARGET GLOBAL osmesa)
add_library(OSMesa::OSMesa ALIAS PkgConfig::OSMESA)

add_library(reflectance_gl_api INTERFACE)
target_include_directories(reflectance_gl_api INTERFACE ${OPENGL_INCLUDE_DIR})

add_library(reflectance_glut_api INTERFACE)
target_include_directories(reflectance_glut_api INTERFACE ${GLUT_INCLUDE_DIR})
