# Compiler settings and the system libraries the engine builds on. The program's build and
# the engine's own build (cmake -S engine) both include this once, at their top.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

option(BW_SANITIZE "Build with AddressSanitizer and UBSan" OFF)
option(BW_TESTS "Build the tests" ON)
# The font the program, its tests and benchmarks draw with (Debian's fonts-quicksand).
set(BW_SYSTEM_FONT "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf" CACHE FILEPATH
  "The font file the desktop program, the tests and the browser build use")
# Where the browser build finds that font inside its packed files.
set(BW_PACKED_FONT "/fonts/Quicksand-Bold.ttf")

if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE RelWithDebInfo)
endif()

# The Release build (the one players get) is optimised across files at link time: the
# engine's small calls (transforms, components, the physics bridge) are inlined where the
# game calls them. The same floating-point rules apply, so it plays the same bits.
option(BW_LTO "Link-time optimisation for the Release build" ON)
if(BW_LTO AND CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT BW_SANITIZE AND NOT EMSCRIPTEN)
  include(CheckIPOSupported)
  check_ipo_supported(RESULT bw_lto_ok OUTPUT bw_lto_why LANGUAGES CXX)
  if(bw_lto_ok)
    set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ON)
    # The link's own threads: a fixed few, so a shared machine's build stays within its jobs.
    set(BW_LTO_JOBS 3 CACHE STRING "Threads of a link-time optimised link")
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      set(CMAKE_CXX_COMPILE_OPTIONS_IPO -flto=${BW_LTO_JOBS} -fno-fat-lto-objects)
    endif()
  else()
    message(STATUS "No link-time optimisation: ${bw_lto_why}")
  endif()
endif()

add_compile_options(-Wall -Wextra)
if(EMSCRIPTEN)
  # Its libc++ has the coroutine types only under std::experimental (engine/core/CoroutineTypes.h).
  add_compile_options(-Wno-deprecated-experimental-coroutine)
endif()
if(BW_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # The sanitizer build is optimised; keep the engine's BW_CHECKs on in it (engine/core/Check.h).
  add_compile_definitions(BW_CHECKS)
endif()

find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
if(EMSCRIPTEN)
  # The browser build links static libraries, whose package files name only the -static targets.
  foreach(lib SDL2_image SDL2_ttf)
    if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
      add_library(${lib}::${lib} INTERFACE IMPORTED)
      set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
    endif()
  endforeach()
endif()
find_package(box2d REQUIRED CONFIG)
find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)
