# The Debian package as `make package` makes it, built into a folder of the test's own, and what
# lintian finds in it: no error and no warning.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CPACK} -G DEB --config ${CONFIG} -B ${WORK}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE said)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cpack: ${out}${said}")
endif()
file(GLOB packages ${WORK}/*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "cpack made ${count} packages in ${WORK}: ${out}")
endif()
execute_process(COMMAND ${LINTIAN} --fail-on error,warning --tag-display-limit 0 ${packages}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE said)
string(REGEX MATCH "(^|\n)[EW]: [^\n]*" complaint "${out}")
if(NOT status EQUAL 0 OR complaint)
    message(FATAL_ERROR "lintian on ${packages}:\n${out}${said}")
endif()
file(REMOVE_RECURSE ${WORK})
