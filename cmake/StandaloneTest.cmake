# The Standalone opens its window with the editor on a virtual display, without crashing or
# printing errors; no audio device is needed.
if(APPLE OR TESSALINE_SANITIZE OR NOT TARGET Tessaline_Standalone)
    return()
endif()

find_program(TESSALINE_XVFB_RUN xvfb-run REQUIRED)
find_program(TESSALINE_XWININFO xwininfo REQUIRED)

add_test(NAME Standalone.OpensTheEditorWindow
    COMMAND "${TESSALINE_XVFB_RUN}" -a -s "-screen 0 1280x1024x24"
            bash "${CMAKE_CURRENT_SOURCE_DIR}/tests/standalone/opens-window.sh"
            "$<TARGET_FILE:Tessaline_Standalone>" 5)
set_tests_properties(Standalone.OpensTheEditorWindow PROPERTIES TIMEOUT 60)
