# The page's one classic script, joined from its parts (web/page/parts/*.js, in the order of
# their names), so that a page opened from file:// runs it, where no module may load. The worker's
# source (analysis.js and worker.js) goes in as a string the page hands to its worker.
#
#     cmake -DPARTS=a.js;b.js -DWORKER=analysis.js;worker.js -DOUT=page.js -P JoinPageScript.cmake
set(worker "")
foreach(part IN LISTS WORKER)
    file(READ ${part} text)
    string(APPEND worker "${text}\n")
endforeach()
# A JavaScript string: backslashes, quotes and line ends written as escapes.
string(REPLACE "\\" "\\\\" worker "${worker}")
string(REPLACE "\"" "\\\"" worker "${worker}")
string(REPLACE "\n" "\\n" worker "${worker}")
set(script "")
list(GET PARTS 0 first)
foreach(part IN LISTS PARTS)
    file(READ ${part} text)
    string(APPEND script "${text}\n")
    if(part STREQUAL first)
        string(APPEND script "    // The worker's source, joined from its own files by the build.\n")
        string(APPEND script "    const WORKER_SOURCE = \"${worker}\";\n\n")
    endif()
endforeach()
file(WRITE ${OUT}.new "${script}")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
