# Installs BUILD_FOLDER into PREFIX and checks what lands there; the folder is
# removed again when everything is there.
file(REMOVE_RECURSE "${PREFIX}")
# The bound catches a hang: an install copies files for a few seconds.
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_FOLDER}" --prefix "${PREFIX}" --config "${CONFIG}"
    RESULT_VARIABLE status OUTPUT_QUIET TIMEOUT 120)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
foreach(program Orvane LumetraGUI)
    if(NOT EXISTS "${PREFIX}/bin/${program}" OR IS_DIRECTORY "${PREFIX}/bin/${program}")
        message(FATAL_ERROR "${program} is not installed in ${PREFIX}/bin")
    endif()
endforeach()
foreach(folder default-images gui-lib)
    if(NOT IS_DIRECTORY "${PREFIX}/bin/${folder}")
        message(FATAL_ERROR "${folder} is not installed in ${PREFIX}/bin")
    endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
