# SPDX-FileCopyrightText: 2026 The Tarvello developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The whole-dictionary list, converted from Debian's wfrench when it is installed: its
# words of 3 letters or more made of letters only, as a word game wants them. It is
# installed beside the common words, the benchmarks load it and the tests check the
# common-word list against it. The build tree keeps it out of data/, where the open
# dialog of a game started by scripts/play would list it twice.
set(TARVELLO_WFRENCH /usr/share/dict/french)
if(EXISTS ${TARVELLO_WFRENCH})
    set(TARVELLO_DICTIONNAIRE ${PROJECT_BINARY_DIR}/dictionnaire.txt)
    add_custom_command(OUTPUT ${TARVELLO_DICTIONNAIRE}
        COMMAND tarvello-liste --minimum 3 ${TARVELLO_WFRENCH} ${TARVELLO_DICTIONNAIRE}
        DEPENDS tarvello-liste ${TARVELLO_WFRENCH}
        COMMENT "Converting wfrench into a word list")
    add_custom_target(tarvello_dictionnaire ALL DEPENDS ${TARVELLO_DICTIONNAIRE})
    install(FILES ${TARVELLO_DICTIONNAIRE} DESTINATION ${TARVELLO_LISTESDIR})
elseif(TARVELLO_EXIGER_DICTIONNAIRE)
    message(FATAL_ERROR "${TARVELLO_WFRENCH} is missing: install the wfrench package")
endif()
