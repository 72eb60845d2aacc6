# What `cmake --install` puts under its prefix, for packagers, and the Debian package and the
# tarball that CPack makes of it (scripts/package.sh). scripts/install-user.sh maps the same set
# into a user's home folder.
#
# The plug-in folders are written as lib/ literally: VST3 and LV2 hosts look in lib/vst3 and
# lib/lv2 under /usr and /usr/local, never in a multiarch library folder.
if(APPLE OR NOT TARGET Tessaline_VST3 OR NOT TARGET Tessaline_LV2 OR NOT TARGET Tessaline_Standalone)
    return()
endif()

# The artefact paths hold $<CONFIG>: evaluated at generation time.
set(_tessaline_artefact "$<TARGET_GENEX_EVAL:Tessaline_VST3,$<TARGET_PROPERTY:Tessaline_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>")
install(DIRECTORY "${_tessaline_artefact}" DESTINATION lib/vst3 USE_SOURCE_PERMISSIONS)
set(_tessaline_artefact "$<TARGET_GENEX_EVAL:Tessaline_LV2,$<TARGET_PROPERTY:Tessaline_LV2,JUCE_PLUGIN_ARTEFACT_FILE>>")
install(DIRECTORY "${_tessaline_artefact}" DESTINATION lib/lv2 USE_SOURCE_PERMISSIONS)

install(PROGRAMS "$<TARGET_FILE:Tessaline_Standalone>" DESTINATION bin RENAME tessaline)
install(PROGRAMS "$<TARGET_FILE:tessaline-render>" DESTINATION bin)
install(FILES "${CMAKE_CURRENT_SOURCE_DIR}/Resources/linux/tessaline.desktop" DESTINATION share/applications)
install(FILES "${CMAKE_CURRENT_SOURCE_DIR}/Resources/tessaline.png" DESTINATION share/icons/hicolor/256x256/apps)
install(DIRECTORY "${TESSALINE_VST3_PRESET_DIR}/" DESTINATION "share/vst3/presets/Korvane Records/Tessaline"
        FILES_MATCHING PATTERN "*.vstpreset")

# Debian wants the licence and a change log beside every package's files.
set(TESSALINE_DOC_DIR share/doc/tessaline)
# The licence's text as the copyright format wants it: each line indented, empty lines as " .".
file(READ "${CMAKE_CURRENT_SOURCE_DIR}/LICENSE" TESSALINE_LICENCE_TEXT)
string(STRIP "${TESSALINE_LICENCE_TEXT}" TESSALINE_LICENCE_TEXT)
# Twice: the matches of two empty lines in a row overlap.
string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" TESSALINE_LICENCE_TEXT "${TESSALINE_LICENCE_TEXT}")
string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" TESSALINE_LICENCE_TEXT "${TESSALINE_LICENCE_TEXT}")
string(REPLACE "\n" "\n " TESSALINE_LICENCE_TEXT " ${TESSALINE_LICENCE_TEXT}")
configure_file("${CMAKE_CURRENT_LIST_DIR}/copyright.in" "${CMAKE_CURRENT_BINARY_DIR}/copyright" @ONLY)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/copyright" DESTINATION "${TESSALINE_DOC_DIR}")
# Dated the day of configuring, or SOURCE_DATE_EPOCH's for a reproducible build.
string(TIMESTAMP _tessaline_release_date "%a, %d %b %Y 00:00:00 +0000" UTC)
file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian"
     "tessaline (${PROJECT_VERSION}-1) unstable; urgency=medium\n\n"
     "  * Release ${PROJECT_VERSION}.\n\n"
     " -- Korvane Records <tessaline@korvane-records.invalid>  ${_tessaline_release_date}\n")
file(ARCHIVE_CREATE OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz"
     PATHS "${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian" FORMAT raw COMPRESSION GZip)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz" DESTINATION "${TESSALINE_DOC_DIR}")

set(CPACK_PACKAGE_NAME tessaline)
set(CPACK_PACKAGE_VENDOR "Korvane Records")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "wave-driven 64-band filter effect (VST3, LV2, Standalone)")
set(CPACK_PACKAGE_DESCRIPTION
    "Tessaline splits a stereo signal into 64 band-pass bands and sets their\nlevels from a moving, rippling wave of attenuation. It comes as a VST3 and\nan LV2 plug-in, a stand-alone program and an offline renderer, with ten\nfactory presets in the hosts' preset lists.")
set(CPACK_PACKAGE_CONTACT "Korvane Records <tessaline@korvane-records.invalid>")
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_PACKAGE_FILE_NAME "tessaline-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR}")
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/packages")

set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The licence link starts sensible-browser when no other opener is found.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "sensible-utils")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)

# The staged tree is stripped; the tarball unpacks into one folder holding the installed tree and
# the scripts that put it into a user's home folder and take it out again.
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/PackageTree.cmake")
set(TESSALINE_USER_INSTALL_SCRIPT "${CMAKE_CURRENT_SOURCE_DIR}/scripts/install-user.sh")
set(TESSALINE_USER_UNINSTALL_SCRIPT "${CMAKE_CURRENT_SOURCE_DIR}/scripts/uninstall.sh")
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_BINARY_DIR}/CPackProjectConfig.cmake")
file(WRITE "${CPACK_PROJECT_CONFIG_FILE}"
     "set(TESSALINE_USER_INSTALL_SCRIPT \"${TESSALINE_USER_INSTALL_SCRIPT}\")\n"
     "set(TESSALINE_USER_UNINSTALL_SCRIPT \"${TESSALINE_USER_UNINSTALL_SCRIPT}\")\n"
     "if(CPACK_GENERATOR STREQUAL \"DEB\")\n"
     "    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)\n"
     "endif()\n")

include(CPack)
