# Runs the program for two frames of the showcase (and off-screen one of the game's own start-up) and
# checks that the PNG files were written and are real images.
# Off-screen by default; with -DWRAPPER=xvfb-run it opens a real window on a virtual display and reads
# the window's frames back. Arguments: -DPROGRAM=... -DOUT=... [-DWRAPPER=...]
file(REMOVE_RECURSE ${OUT})
set(mode --offscreen --size 360x780)
set(command ${PROGRAM})
if(WRAPPER)
    set(mode --size 300x650)
    set(command ${WRAPPER} -a ${PROGRAM})
endif()
execute_process(COMMAND ${command} ${mode} --no-platform --showcase --frames 1 --at 0.5 --out ${OUT}
                        --data ${OUT}/data --quit-after 60
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "slicespin exited with ${status}\n${out}\n${err}")
endif()
if(NOT WRAPPER AND NOT out MATCHES "written to")
    message(FATAL_ERROR "no line says where the frames went:\n${out}")
endif()
# Off-screen pictures are repeatable: a second run on the virtual clock writes the same frame.
if(NOT WRAPPER)
    execute_process(COMMAND ${command} ${mode} --no-platform --showcase --at 0.5 --out ${OUT}/again
                            --data ${OUT}/data RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET TIMEOUT 120)
    file(SHA256 ${OUT}/frame_00031.png first)
    file(SHA256 ${OUT}/again/frame_00031.png second)
    if(NOT status EQUAL 0 OR NOT first STREQUAL second)
        message(FATAL_ERROR "a second off-screen run drew frame 31 differently (exit ${status})")
    endif()
endif()
# The default run, the game's own start-up instead of the showcase, draws too (what scripts/run starts).
if(NOT WRAPPER)
    execute_process(COMMAND ${command} ${mode} --no-platform --frames 1 --out ${OUT}/game --data ${OUT}/data
                    RESULT_VARIABLE status OUTPUT_VARIABLE game_out ERROR_VARIABLE game_err TIMEOUT 120)
    set(head "")
    if(EXISTS ${OUT}/game/frame_00001.png)
        file(READ ${OUT}/game/frame_00001.png head LIMIT 8 HEX)
    endif()
    if(NOT status EQUAL 0 OR NOT head STREQUAL "89504e470d0a1a0a")
        message(FATAL_ERROR "the game's start-up drew no frame (exit ${status})\n${game_out}\n${game_err}")
    endif()
endif()
foreach(frame frame_00001.png frame_00031.png)
    if(NOT EXISTS ${OUT}/${frame})
        message(FATAL_ERROR "missing ${frame}\n${out}\n${err}")
    endif()
    file(READ ${OUT}/${frame} head LIMIT 8 HEX)
    if(NOT head STREQUAL "89504e470d0a1a0a")
        message(FATAL_ERROR "${frame} is not a PNG file")
    endif()
endforeach()
