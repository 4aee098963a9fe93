# Read by cpack: adds to the package's dependencies those that dpkg-shlibdeps finds for Velmora's own programs and
# modules, leaving out the engines' folder, whose libraries come with it.
if(NOT CPACK_GENERATOR STREQUAL "DEB" OR NOT CPACK_VELMORA_OWN_BINARIES)
    return()
endif()
file(GLOB own_binaries LIST_DIRECTORIES false ${CPACK_VELMORA_OWN_BINARIES})
set(work "${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps")
file(MAKE_DIRECTORY "${work}/debian")
file(WRITE "${work}/debian/control" "Source: velmora\n\nPackage: velmora\nArchitecture: any\n")
execute_process(COMMAND dpkg-shlibdeps -O ${own_binaries}
    WORKING_DIRECTORY "${work}" OUTPUT_VARIABLE found ERROR_VARIABLE problems RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-shlibdeps failed on Velmora's own binaries: ${problems}")
endif()
string(REGEX REPLACE "^shlibs:Depends=" "" found "${found}")
string(STRIP "${found}" found)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}, ${found}")
