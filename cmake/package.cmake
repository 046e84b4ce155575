# The Debian package (make deb): CPack's DEB generator over the same install rules as `make install`, so the
# package and an install place the same files. The libraries it depends on are read from the program by
# dpkg-shlibdeps; what the program loads at run time without linking is named here: Qt's Russian texts
# (installed with the windows) and Qt's SVG plugins, which draw the program's icon.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zarn)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${ZARN_MAINTAINER}")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "forecast of a chemical accident's consequences")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Zarn forecasts the consequences of a spill of hazardous chemicals at a\n"
    "chemically hazardous facility: the vertical stability class of the air, the\n"
    "equivalent quantity of substance, the depth and areas of the contamination\n"
    "zones, the time the cloud takes to reach an object, the duration of the\n"
    "hazardous effect and the possible losses of people, for one substance or a\n"
    "facility that holds several.\n"
    ".\n"
    "It keeps forecasts in scenario files, prints the calculation record, exports\n"
    "the zones for a GIS and computes whole CSV files from the command line. The\n"
    "windows and messages are in Russian.")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# GEOS is loaded when a zone is first cut, not linked, so dpkg-shlibdeps does not see it: the package that
# holds the library this build was made against is named here, as the system names it.
get_target_property(zarn_geos_file GEOS::geos_c LOCATION)
set(zarn_geos_package libgeos-c1v5)
execute_process(COMMAND dpkg-query -S "${zarn_geos_file}" OUTPUT_VARIABLE zarn_geos_owner
                ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
if(zarn_geos_owner MATCHES "^([^:,]+)")
    set(zarn_geos_package ${CMAKE_MATCH_1})
endif()
# Plugins are not seen either: the SVG icon engine and the SQLite driver that reads MBTiles maps.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, libqt6svg6, libqt6sql6-sqlite, ${zarn_geos_package}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
