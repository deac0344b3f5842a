# Writes the package's machine-readable copyright file OUT from the project's
# LICENSE (IN), so the holders, the years, the licence's text and what it
# covers are written once, in LICENSE.
#
#   cmake -DIN=LICENSE -DOUT=copyright -DHOMEPAGE=https://... -DCONTACT="Name <mail>" -P copyright.cmake
file(READ ${IN} license)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" holder_line "${license}")
set(holders ${CMAKE_MATCH_1})
# The licence proper: from its grant to the end of its disclaimer.
string(REGEX MATCH "Permission is hereby granted.*\nSOFTWARE\\.\n" text "${license}")
# What the licence covers: the paragraph after it.
string(REGEX MATCH "\nSOFTWARE\\.\n\n(.+)$" scope_match "${license}")
set(scope ${CMAKE_MATCH_1})
if(NOT holders OR NOT text OR NOT scope)
  message(FATAL_ERROR "${IN} does not read as the project's MIT licence: holders, text and scope")
endif()

# A field's continuation lines start with a blank; an empty line is a lone full stop.
function(continued TEXT OUTPUT)
  string(STRIP "${TEXT}" TEXT)
  string(REGEX REPLACE "\n\n" "\n.\n" TEXT "${TEXT}")
  string(REPLACE "\n" "\n " TEXT "${TEXT}")
  set(${OUTPUT} " ${TEXT}" PARENT_SCOPE)
endfunction()
continued("${text}" text)
continued("${scope}" scope)

file(WRITE ${OUT} "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Marrowdeep
Upstream-Contact: ${CONTACT}
Source: ${HOMEPAGE}

Files: *
Copyright: ${holders}
License: Expat
Comment:
${scope}

License: Expat
${text}
")
