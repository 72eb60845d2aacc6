# Run after JUCE writes the LV2 bundle's description: JUCE always writes the maker's homepage and
# e-mail, as empty addresses when there are none, and hosts resolve an empty address to the
# bundle's own folder. Leave those two statements out.
#   cmake -DTTL=<bundle>/dsp.ttl -P StripEmptyLv2Addresses.cmake
if(NOT EXISTS "${TTL}")
    message(FATAL_ERROR "No LV2 description at ${TTL}")
endif()

file(READ "${TTL}" description)
string(REGEX REPLACE "[ \t]*foaf:(homepage|mbox)[ \t]*<>[ \t]*;[ \t]*\n" "" stripped "${description}")
if(NOT stripped STREQUAL description)
    file(WRITE "${TTL}" "${stripped}")
endif()
