# Run by CPack once the tree to pack is staged: the tarball carries the scripts that install it
# into a user's home folder and remove it again.
if(CPACK_GENERATOR STREQUAL "TGZ")
    file(COPY_FILE "${TESSALINE_USER_INSTALL_SCRIPT}" "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/install.sh")
    file(COPY_FILE "${TESSALINE_USER_UNINSTALL_SCRIPT}" "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/uninstall.sh")
endif()
