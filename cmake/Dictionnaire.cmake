# SPDX-FileCopyrightText: 2026 The Tarvello developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The whole-dictionary list, converted from Debian's wfrench when it is installed: the
# benchmarks load it and the tests check the common-word list against it. It is kept
# out of data/, where the open dialog would list it beside the lists.
set(TARVELLO_WFRENCH /usr/share/dict/french)
if(EXISTS ${TARVELLO_WFRENCH})
    set(TARVELLO_DICTIONNAIRE ${PROJECT_BINARY_DIR}/dictionnaire.txt)
    add_custom_command(OUTPUT ${TARVELLO_DICTIONNAIRE}
        COMMAND ${PROJECT_SOURCE_DIR}/scripts/dictionnaire ${TARVELLO_DICTIONNAIRE}
                ${TARVELLO_WFRENCH}
        DEPENDS ${PROJECT_SOURCE_DIR}/scripts/dictionnaire ${TARVELLO_WFRENCH}
        COMMENT "Converting wfrench into a word list")
    add_custom_target(tarvello_dictionnaire ALL DEPENDS ${TARVELLO_DICTIONNAIRE})
endif()
