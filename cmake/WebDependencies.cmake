# The libraries of the web build: built with Emscripten by scripts/web-deps into one prefix
# (SLICE_WEB_PREFIX), and offered under the same target names the desktop build finds on the system,
# so that the engine and the game core link the same way on both hosts. nlohmann-json is headers only
# and comes from the system package.
if(NOT SLICE_WEB_PREFIX OR NOT EXISTS ${SLICE_WEB_PREFIX}/lib/libSDL2.a)
    message(FATAL_ERROR "SLICE_WEB_PREFIX must name the prefix scripts/web-deps printed")
endif()
set(_lib ${SLICE_WEB_PREFIX}/lib)
set(_inc ${SLICE_WEB_PREFIX}/include)

# The system's nlohmann headers, seen through a folder of their own (the rest of /usr/include is the
# desktop's C library and must stay out of the Emscripten build).
set(_json ${CMAKE_BINARY_DIR}/include/web-json)
file(MAKE_DIRECTORY ${_json})
if(NOT EXISTS ${_json}/nlohmann)
    file(CREATE_LINK /usr/include/nlohmann ${_json}/nlohmann SYMBOLIC)
endif()

function(slice_web_library target)
    cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;DEPS;OPTIONS" ${ARGN})
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    target_include_directories(${target} INTERFACE ${ARG_INCLUDES})
    target_link_libraries(${target} INTERFACE ${ARG_LIBS} ${ARG_DEPS})
    if(ARG_OPTIONS)
        target_compile_options(${target} INTERFACE ${ARG_OPTIONS})
    endif()
endfunction()

slice_web_library(ZLIB::ZLIB LIBS ${_lib}/libz.a INCLUDES ${_inc})
slice_web_library(PkgConfig::SDL2 LIBS ${_lib}/libSDL2.a INCLUDES ${_inc}/SDL2)
slice_web_library(PkgConfig::SDL2_IMAGE LIBS ${_lib}/libSDL2_image.a ${_lib}/libpng16.a INCLUDES ${_inc}/SDL2
                  DEPS PkgConfig::SDL2 ZLIB::ZLIB)
slice_web_library(PkgConfig::SDL2_TTF LIBS ${_lib}/libSDL2_ttf.a ${_lib}/libfreetype.a INCLUDES ${_inc}/SDL2
                  DEPS PkgConfig::SDL2 ZLIB::ZLIB)
slice_web_library(PkgConfig::SDL2_MIXER LIBS ${_lib}/libSDL2_mixer.a INCLUDES ${_inc}/SDL2 DEPS PkgConfig::SDL2)
slice_web_library(OpenSSL::Crypto LIBS ${_lib}/libcrypto.a INCLUDES ${_inc})
slice_web_library(tinyxml2::tinyxml2 LIBS ${_lib}/libtinyxml2.a INCLUDES ${_inc})
slice_web_library(nlohmann_json::nlohmann_json INCLUDES ${_json})
# The browser's fetch stands in for libcurl; there are no threads of our own.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
