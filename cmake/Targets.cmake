# Every folder's target is named after its path: src/Tools/Files is ToolsFiles, tests/Tools/Files is ToolsFilesTests.

# Adds every folder below this one that has a CMakeLists.txt.
function(velmora_add_folders)
    file(GLOB lists CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "*/CMakeLists.txt")
    list(TRANSFORM lists REPLACE "/CMakeLists.txt" "")
    if(NOT VELMORA_BUILD_UI)
        list(REMOVE_ITEM lists UI App Journeys)
    endif()
    foreach(folder IN LISTS lists)
        add_subdirectory(${folder})
    endforeach()
endfunction()

function(_velmora_folder_name result)
    file(RELATIVE_PATH path "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
    string(REGEX REPLACE "^[a-z]+/|/" "" name "${path}")
    set(${result} ${name} PARENT_SCOPE)
endfunction()

# This folder's static library.
#   DEPENDS   targets that its headers need
#   PRIVATE   targets that only its sources need
#   PACKAGES  pkg-config packages that only its sources need
function(velmora_library)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "HEADERS" "SOURCES;DEPENDS;PRIVATE;PACKAGES")
    _velmora_folder_name(target)
    add_library(${target} STATIC ${arg_SOURCES})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} PUBLIC Qt6::Gui QCoro6::Coro ${arg_DEPENDS} PRIVATE ${arg_PRIVATE})
    if(NOT arg_HEADERS)
        set(arg_HEADERS LogicHeaders)
    endif()
    target_precompile_headers(${target} REUSE_FROM ${arg_HEADERS})
    if(arg_PACKAGES)
        pkg_check_modules(${target}Packages REQUIRED QUIET ${arg_PACKAGES})
        target_include_directories(${target} SYSTEM PRIVATE ${${target}Packages_INCLUDE_DIRS})
        target_link_libraries(${target} PRIVATE ${${target}Packages_LINK_LIBRARIES})
    endif()
endfunction()

# A plain C++ module that this folder's library loads on first use (Platform/Modules), so that what it links costs
# nothing at start. It lies in lib/velmora beside the program's folder, both here and when installed. With
# PROGRAM it is a program to start instead.
function(velmora_loadable_module name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "PROGRAM" "" "SOURCES;PACKAGES")
    _velmora_folder_name(target)
    pkg_check_modules(${name}Packages REQUIRED QUIET IMPORTED_TARGET ${arg_PACKAGES})
    if(arg_PROGRAM)
        add_executable(${name} ${arg_SOURCES})
    else()
        add_library(${name} MODULE ${arg_SOURCES})
    endif()
    set(folder "${PROJECT_BINARY_DIR}/lib/velmora")
    set_target_properties(${name} PROPERTIES
        AUTOMOC OFF PREFIX "" LIBRARY_OUTPUT_DIRECTORY "${folder}" RUNTIME_OUTPUT_DIRECTORY "${folder}")
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PRIVATE PkgConfig::${name}Packages)
    # Every shared object names the C library, as Debian expects, also one that reaches it only through Qt.
    target_link_options(${name} PRIVATE "LINKER:--push-state,--no-as-needed,-lc,--pop-state")
    add_dependencies(${target} ${name})
    install(TARGETS ${name} DESTINATION lib/velmora)
    # The package's dependencies are read from these and the program (packaging/DebianDepends.cmake).
    set(file "${folder}/${name}")
    if(NOT arg_PROGRAM)
        string(APPEND file .so)
    endif()
    set_property(GLOBAL APPEND PROPERTY VELMORA_OWN_MODULES "${file}")
endfunction()

# This folder's library and its QML module: src/UI/Cards is the target UICards and "import Velmora.Cards".
#   QML        views; one that begins with "pragma Singleton" is also listed in SINGLETONS
#   RESOURCES  files compiled in beside the views, under qrc:/qt/qml/Velmora/<folder>/
#   IMPORTS    the other UI folders whose views or classes it uses
function(velmora_qml_module)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "SOURCES;QML;SINGLETONS;RESOURCES;IMPORTS;DEPENDS;PRIVATE")
    _velmora_folder_name(target)
    string(REGEX REPLACE "^UI" "" module ${target})
    list(TRANSFORM arg_IMPORTS PREPEND UI OUTPUT_VARIABLE imported_targets)
    list(TRANSFORM arg_IMPORTS PREPEND Velmora. OUTPUT_VARIABLE imported_modules)
    velmora_library(HEADERS ViewHeaders SOURCES ${arg_SOURCES}
        DEPENDS Qt6::Quick UIHost ${imported_targets} ${arg_DEPENDS} PRIVATE ${arg_PRIVATE})

    set_source_files_properties(${arg_SINGLETONS} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
    # Views hold no logic that is worth compiling to C++.
    set_target_properties(${target} PROPERTIES QT_QMLCACHEGEN_ARGUMENTS --only-bytecode)
    qt_add_qml_module(${target} URI Velmora.${module} VERSION 1.0 RESOURCE_PREFIX /qt/qml NO_PLUGIN NO_LINT
        QML_FILES ${arg_QML} RESOURCES ${arg_RESOURCES} DEPENDENCIES QtQuick ${imported_modules})
    target_include_directories(${target} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")

    # Nothing calls the generated type registration, so the linker must be told to keep it.
    set(registration qml_register_types_Velmora_${module})
    string(LENGTH ${registration} length)
    target_link_options(${target} INTERFACE "LINKER:--undefined=_Z${length}${registration}v")
endfunction()

function(_velmora_test_program target directory)
    cmake_parse_arguments(arg "" "" "SOURCES;DEPENDS" ${ARGN})
    add_executable(${target} ${arg_SOURCES})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/${directory}")
    target_link_libraries(${target} PRIVATE TestMain ${arg_DEPENDS})
    if(directory STREQUAL "test")
        # A test's own code only drives what it tests, which stays optimised, and unoptimised it compiles in three
        # fifths of the time. A benchmark's own loops are measured, so they keep the build's options.
        target_compile_options(${target} PRIVATE ${VELMORA_UNOPTIMISED})
        target_precompile_headers(${target} REUSE_FROM UnoptimisedTestHeaders)
    else()
        target_precompile_headers(${target} REUSE_FROM TestHeaders)
    endif()
endfunction()

# The test programs that run the real engines keep every core busy for minutes. Side by side on a small machine their
# deadlines would measure each other, so they take turns.
set(VELMORA_ENGINE_TESTS BrainLocalTests EarsTests PlatformRecognizerTests PlatformSystemVoiceTests)

# This folder's test program, build/test/<Folder>Tests. With DESKTOP it is <Folder>DesktopTests and runs on the
# virtual desktop. ARGUMENTS go to the program when ctest runs it.
function(velmora_test)
    cmake_parse_arguments(PARSE_ARGV 0 arg "DESKTOP" "" "ARGUMENTS;SOURCES;DEPENDS")
    _velmora_folder_name(name)
    if(arg_DESKTOP)
        set(target ${name}DesktopTests)
        set(launcher "${PROJECT_SOURCE_DIR}/scripts/desktop")
        set(label desktop)
    else()
        set(target ${name}Tests)
        set(label logic)
    endif()
    _velmora_test_program(${target} test SOURCES ${arg_SOURCES} DEPENDS ${arg_DEPENDS})
    add_test(NAME ${target} COMMAND ${launcher} $<TARGET_FILE:${target}> --gtest_brief=1 ${arg_ARGUMENTS})
    set_tests_properties(${target} PROPERTIES LABELS ${label} TIMEOUT 600)
    if(target IN_LIST VELMORA_ENGINE_TESTS)
        set_tests_properties(${target} PROPERTIES RESOURCE_LOCK engines)
    endif()
endfunction()

# This folder's benchmark, build/benchmarks/<Folder>Bench, which scripts/bench runs on the virtual desktop.
function(velmora_bench)
    _velmora_folder_name(name)
    _velmora_test_program(${name}Bench benchmarks ${ARGN})
    set_target_properties(${name}Bench PROPERTIES EXCLUDE_FROM_ALL ON)
    target_link_libraries(${name}Bench PRIVATE BenchReport)
    add_dependencies(benchmarks ${name}Bench)
endfunction()

# One of Velmora's own programs over an engine's libraries, in the modules folder: linked to the system's where
# pkg-config finds PACKAGES, else to the engine folder's LIBRARIES (see scripts/engines), which need a newer C library
# than ours and so are never loaded into Velmora itself. Makes nothing when neither has HEADER, nor in a sanitizer
# build, since the program runs on the engine folder's C library.
function(velmora_engine_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "HEADER;OUTPUT" "SOURCES;PACKAGES;LIBRARIES")
    set(root "${VELMORA_ENGINES_ROOT}")
    if(NOT root)
        set(root "${PROJECT_SOURCE_DIR}/build/engines/root")
    endif()
    pkg_check_modules(${name}System QUIET ${arg_PACKAGES})
    if(VELMORA_SANITIZERS OR (NOT ${name}System_FOUND AND NOT EXISTS "${root}/usr/include/${arg_HEADER}"))
        return()
    endif()
    # What the package needs for one in the modules folder: the system's libraries, or the engine folder's, which it
    # carries (packaging/DebianDepends.cmake).
    if(NOT arg_OUTPUT)
        set(arg_OUTPUT "${PROJECT_BINARY_DIR}/lib/velmora")
        if(${name}System_FOUND)
            set_property(GLOBAL APPEND PROPERTY VELMORA_OWN_MODULES "${arg_OUTPUT}/${name}")
        else()
            set_property(GLOBAL APPEND PROPERTY VELMORA_ENGINE_PROGRAMS "${arg_OUTPUT}/${name}")
        endif()
    endif()
    add_executable(${name} ${arg_SOURCES})
    set_target_properties(${name} PROPERTIES AUTOMOC OFF RUNTIME_OUTPUT_DIRECTORY "${arg_OUTPUT}")
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/src")
    if(${name}System_FOUND)
        target_include_directories(${name} SYSTEM PRIVATE ${${name}System_INCLUDE_DIRS})
        target_link_libraries(${name} PRIVATE ${${name}System_LINK_LIBRARIES})
    else()
        list(TRANSFORM arg_LIBRARIES PREPEND "${root}/usr/lib/x86_64-linux-gnu/")
        target_include_directories(${name} SYSTEM PRIVATE "${root}/usr/include")
        target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
        target_link_options(${name} PRIVATE LINKER:--allow-shlib-undefined)
    endif()
endfunction()
