# Run by CPack once the tree to pack is staged, for each package:
# - the programs and plug-ins are stripped of their symbols (they are installed as files, which
#   CPack's own stripping passes over);
# - the tarball also carries the scripts that install it into a user's home folder and remove
#   it again.
file(GLOB_RECURSE _staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(file IN LISTS _staged)
    if(file MATCHES "/bin/[^/]+$" OR file MATCHES "\\.so$")
        execute_process(COMMAND strip --strip-unneeded --remove-section=.comment --remove-section=.note "${file}"
                        RESULT_VARIABLE stripped)
        if(NOT stripped EQUAL 0)
            message(FATAL_ERROR "Could not strip ${file}")
        endif()
    endif()
endforeach()

if(CPACK_GENERATOR STREQUAL "TGZ")
    file(COPY_FILE "${TESSALINE_USER_INSTALL_SCRIPT}" "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/install.sh")
    file(COPY_FILE "${TESSALINE_USER_UNINSTALL_SCRIPT}" "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/uninstall.sh")
endif()
