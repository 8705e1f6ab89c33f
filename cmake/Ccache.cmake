# Compiling through ccache, where it is installed. ./test.sh builds the same sources in several
# folders and CI builds each submission in a fresh clone, so most compiles have been done before.
# Paths under the source folder are hashed relative to it and the build folder is left out of the
# hash, so that another clone of the same sources hits the cache too; the debug information of an
# object taken from the cache may then name the other clone's folders.
option(REFLECTANCE_CCACHE "Compile through ccache when it is installed" ON)
find_program(REFLECTANCE_CCACHE_PROGRAM ccache)
find_program(REFLECTANCE_ENV_PROGRAM env)
if(REFLECTANCE_CCACHE AND REFLECTANCE_CCACHE_PROGRAM AND REFLECTANCE_ENV_PROGRAM
   AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${REFLECTANCE_ENV_PROGRAM} CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
      CCACHE_NOHASHDIR=1 ${REFLECTANCE_CCACHE_PROGRAM})
endif()
