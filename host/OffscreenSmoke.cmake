# Runs the program off-screen for two frames at a phone's size and checks that both PNG files were
# written and are real images. Arguments: -DPROGRAM=... -DOUT=...
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${PROGRAM} --offscreen --no-platform --showcase --size 360x780 --frames 1 --at 0.5
                        --out ${OUT} --data ${OUT}/data
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "slicespin exited with ${status}\n${out}\n${err}")
endif()
if(NOT out MATCHES "written to")
    message(FATAL_ERROR "no line says where the frames went:\n${out}")
endif()
foreach(frame frame_00001.png frame_00031.png)
    if(NOT EXISTS ${OUT}/${frame})
        message(FATAL_ERROR "missing ${frame}\n${out}")
    endif()
    file(READ ${OUT}/${frame} head LIMIT 8 HEX)
    if(NOT head STREQUAL "89504e470d0a1a0a")
        message(FATAL_ERROR "${frame} is not a PNG file")
    endif()
endforeach()
