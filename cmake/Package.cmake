# cpack -G DEB: one Debian package, reflectance_<version>_<arch>.deb, of everything that
# cmake --install puts in place (cmake/Install.cmake), under /usr. scripts/package.sh builds it
# in Release with the hardened flags. The dependencies come from dpkg-shlibdeps, the version from
# project(), the maintainer from the newest entry of dist/changelog.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME reflectance)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${REFLECTANCE_CHANGED_BY}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${REFLECTANCE_CHANGED_BY}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "chart of the reflectance of light at a plane boundary")
set(CPACK_PACKAGE_DESCRIPTION
"A teaching chart of the Fresnel equations: one window shows the reflectance
of s- and p-polarised light and of their average at a plane boundary between
air and a transparent medium, against the angle of incidence from 0 to 90
degrees. The keys change the medium's index of refraction and the direction of
the light, from air into the medium or from the medium into air, where total
internal reflection sets in. The captions are Japanese.

The package also holds reflectance-export, which writes the same chart as a
PNG image and the curves as CSV numbers without a window, and the browser
edition, one HTML page that any current browser opens without a network.")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${REFLECTANCE_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
