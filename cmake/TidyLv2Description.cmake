# Run after JUCE writes the LV2 bundle's description:
#   cmake -DBUNDLE=<bundle folder> -P TidyLv2Description.cmake
# - dsp.ttl: JUCE always writes the maker's homepage and e-mail, as empty addresses when there
#   are none, and hosts resolve an empty address to the bundle's own folder. Leave those out.
# - ui.ttl: JUCE lists the "no user resize" feature as extension data and the options interface
#   as a feature, besides listing each where it belongs. Leave out the misfiled two.
foreach(name dsp.ttl ui.ttl)
    if(NOT EXISTS "${BUNDLE}/${name}")
        message(FATAL_ERROR "No LV2 description at ${BUNDLE}/${name}")
    endif()
endforeach()

file(READ "${BUNDLE}/dsp.ttl" description)
string(REGEX REPLACE "[ \t]*foaf:(homepage|mbox)[ \t]*<>[ \t]*;[ \t]*\n" "" tidied "${description}")
if(NOT tidied STREQUAL description)
    file(WRITE "${BUNDLE}/dsp.ttl" "${tidied}")
endif()

file(READ "${BUNDLE}/ui.ttl" description)
string(REGEX REPLACE "(lv2:extensionData[^;]*\n)[ \t]*ui:noUserResize[ \t]*,[ \t]*\n" "\\1" tidied "${description}")
string(REGEX REPLACE "(lv2:optionalFeature[^;]*\n)[ \t]*opts:interface[ \t]*,[ \t]*\n" "\\1" tidied "${tidied}")
if(NOT tidied STREQUAL description)
    file(WRITE "${BUNDLE}/ui.ttl" "${tidied}")
endif()
