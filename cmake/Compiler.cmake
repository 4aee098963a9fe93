if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
    message(FATAL_ERROR "Build with clang 19 or later (cmake --preset default): GCC 12 miscompiles coroutines.")
endif()

set(CMAKE_CXX_STANDARD 23)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")
set(QT_QML_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/qml")

# -fPIC and -pthread are on everywhere, because a precompiled header only fits code built with its own flags.
set(CMAKE_CXX_COMPILE_OPTIONS_PIE -fPIC)
add_compile_options(-pthread -Wall -Wextra -Werror -Wimplicit-fallthrough -Wnon-virtual-dtor
    -Wno-missing-designated-field-initializers)
add_compile_definitions(QT_NO_KEYWORDS)
add_link_options(-fuse-ld=lld-19 LINKER:--as-needed)

if(VELMORA_SANITIZERS)
    add_compile_options(-fsanitize=${VELMORA_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${VELMORA_SANITIZERS})
endif()

# Every optimised build is hardened, the one that the tests run and the package is made from among them. The C
# library's checked copies need level 3: level 2 checks only buffers whose size is known where they are compiled,
# such as arrays, while ours are containers' memory, so it checked not one call (and with clang, Debian 12's C library
# checks no printf, read or fgets at either level). Unoptimised code (VELMORA_UNOPTIMISED) cannot be fortified.
set(VELMORA_UNOPTIMISED -O0)
if(NOT VELMORA_SANITIZERS AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    add_compile_options(-D_FORTIFY_SOURCE=3 -fstack-protector-strong)
    add_link_options(LINKER:-z,relro,-z,now)
    list(APPEND VELMORA_UNOPTIMISED -U_FORTIFY_SOURCE)
endif()

# No path of the checkout and no time stamp enters an object, so all work trees share one cache.
add_compile_options(-fdebug-compilation-dir=. "SHELL:-Xclang -fno-pch-timestamp")
set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -Xclang -include-pch -Xclang <PCH_FILE>)
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env
        CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_PCH_EXTSUM=1
        CCACHE_INODECACHE=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${CCACHE})
endif()
