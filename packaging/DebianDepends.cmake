# Read by cpack: adds to the package's dependencies those that dpkg-shlibdeps finds for Velmora's own programs and
# modules. The engine programs run on the engines' folder, whose libraries come with the package and carry no
# dependency information: each library that they need must be in that folder instead.
if(NOT CPACK_GENERATOR STREQUAL "DEB" OR NOT CPACK_VELMORA_OWN_BINARIES)
    return()
endif()

file(GLOB_RECURSE carried LIST_DIRECTORIES false RELATIVE "${CPACK_VELMORA_ENGINE_LIBRARIES}"
    "${CPACK_VELMORA_ENGINE_LIBRARIES}/*.so*")
list(TRANSFORM carried REPLACE "^.*/" "")
foreach(program IN LISTS CPACK_VELMORA_ENGINE_PROGRAMS)
    execute_process(COMMAND readelf --dynamic --wide "${program}"
        OUTPUT_VARIABLE dynamic ERROR_VARIABLE problems RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "Could not read the libraries that ${program} needs: ${problems}")
    endif()
    string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]+\\]" needed "${dynamic}")
    list(TRANSFORM needed REPLACE "^.*\\[(.+)\\]$" "\\1")
    list(REMOVE_ITEM needed ${carried})
    if(needed)
        message(FATAL_ERROR "${program} needs ${needed}, which the engines' folder does not carry")
    endif()
endforeach()

set(work "${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps")
file(MAKE_DIRECTORY "${work}/debian")
file(WRITE "${work}/debian/control" "Source: velmora\n\nPackage: velmora\nArchitecture: any\n")
execute_process(COMMAND dpkg-shlibdeps -O ${CPACK_VELMORA_OWN_BINARIES}
    WORKING_DIRECTORY "${work}" OUTPUT_VARIABLE found ERROR_VARIABLE problems RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-shlibdeps failed on Velmora's own binaries: ${problems}")
endif()
string(REGEX REPLACE "^shlibs:Depends=" "" found "${found}")
string(STRIP "${found}" found)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}, ${found}")
