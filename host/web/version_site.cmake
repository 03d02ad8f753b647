# Lays out the served site from the linked program and the page's files (run with cmake -P after every
# build of the web host):
#   - the program's files under names with their content's hash (slicespin-<hash>.js, .wasm, .data), so
#     that a browser may keep them for good and a new build never meets an old file of the same name;
#   - build.js, the build's manifest the page reads first: the program's name and what the loader's own
#     names (slicespin.wasm, slicespin.data) are now called;
#   - sw.js, the service worker, with the build's version and the list of files it keeps;
#   - the page's own files, copied when they changed.
# Inputs: PROGRAM_DIR (the link's output), SHELL_DIR (the page's files), SITE_DIR (what is served).
cmake_minimum_required(VERSION 3.21)
foreach(var PROGRAM_DIR SHELL_DIR SITE_DIR)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "version_site.cmake: ${var} is not set")
    endif()
endforeach()
file(MAKE_DIRECTORY ${SITE_DIR})

# The page's files; sw.js is a template filled in below.
file(GLOB shell_files LIST_DIRECTORIES false RELATIVE ${SHELL_DIR} ${SHELL_DIR}/*)
list(SORT shell_files)
set(kept "")
set(version_source "")
foreach(name IN LISTS shell_files)
    if(name STREQUAL "sw.js")
        continue()
    endif()
    file(COPY_FILE ${SHELL_DIR}/${name} ${SITE_DIR}/${name} ONLY_IF_DIFFERENT)
    file(SHA256 ${SHELL_DIR}/${name} hash)
    string(APPEND version_source "${name}=${hash};")
    list(APPEND kept ${name})
endforeach()

# The program's files, each named by its own content: a build that changes only the code keeps the
# data file's name, and a browser keeps its copy.
set(renamed "")
set(current "")
foreach(ext js wasm data)
    set(from ${PROGRAM_DIR}/slicespin.${ext})
    if(NOT EXISTS ${from})
        message(FATAL_ERROR "version_site.cmake: ${from} is missing")
    endif()
    file(SHA256 ${from} hash)
    string(SUBSTRING ${hash} 0 12 short)
    set(name slicespin-${short}.${ext})
    file(COPY_FILE ${from} ${SITE_DIR}/${name} ONLY_IF_DIFFERENT)
    string(APPEND version_source "${name};")
    list(APPEND kept ${name})
    list(APPEND current ${name})
    set(program_${ext} ${name})
endforeach()

# Files of earlier builds go (and the unversioned names of older sites): the site holds one build.
file(GLOB old LIST_DIRECTORIES false RELATIVE ${SITE_DIR} ${SITE_DIR}/slicespin-*.js ${SITE_DIR}/slicespin-*.wasm
     ${SITE_DIR}/slicespin-*.data ${SITE_DIR}/slicespin.js ${SITE_DIR}/slicespin.wasm ${SITE_DIR}/slicespin.data)
foreach(name IN LISTS old)
    if(NOT name IN_LIST current)
        file(REMOVE ${SITE_DIR}/${name})
    endif()
endforeach()

# The build's version: every file the service worker keeps, by content.
string(SHA256 version "${version_source}")
string(SUBSTRING ${version} 0 12 version)
list(APPEND kept build.js)

set(manifest "{\"version\": \"${version}\", \"program\": \"${program_js}\", \"files\": {\"slicespin.wasm\": \"${program_wasm}\", \"slicespin.data\": \"${program_data}\"}}")
file(WRITE ${SITE_DIR}/build.js.new
     "// The build the page starts (written by the build; names carry their content's hash).\nglobalThis.slicespinBuild = ${manifest};\n")
file(COPY_FILE ${SITE_DIR}/build.js.new ${SITE_DIR}/build.js ONLY_IF_DIFFERENT)
file(REMOVE ${SITE_DIR}/build.js.new)

set(file_list "")
foreach(name IN LISTS kept)
    string(APPEND file_list "\n    \"${name}\",")
endforeach()
file(READ ${SHELL_DIR}/sw.js worker)
string(REPLACE "\"@VERSION@\"" "\"${version}\"" worker "${worker}")
string(REPLACE "[/* @FILES@ */]" "[${file_list}\n]" worker "${worker}")
file(WRITE ${SITE_DIR}/sw.js.new "${worker}")
file(COPY_FILE ${SITE_DIR}/sw.js.new ${SITE_DIR}/sw.js ONLY_IF_DIFFERENT)
file(REMOVE ${SITE_DIR}/sw.js.new)
message(STATUS "web site ${SITE_DIR}: build ${version}, ${program_js}")
