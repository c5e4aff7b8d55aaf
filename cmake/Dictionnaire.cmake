# SPDX-FileCopyrightText: 2026 The Tarvello developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The whole-dictionary list, made at build time by scripts/francais from Debian's
# wfrench and the French Hunspell dictionary when they are installed: wfrench's French
# words with every form Hunspell knows, of 3 letters or more made of letters only, as a
# word game wants them. It is installed beside the common words, the benchmarks load
# it, and the tests check the lists chosen by frequency against the other files of
# the same run. The build tree keeps it out of data/, where the open dialog of a
# game started by scripts/play would list it twice.
set(TARVELLO_WFRENCH /usr/share/dict/french)
set(TARVELLO_FRANCAIS_DIR ${PROJECT_BINARY_DIR}/francais)
find_program(TARVELLO_HUNSPELL hunspell)
find_program(TARVELLO_UNMUNCH unmunch)
set(tarvello_sources_francais ${TARVELLO_WFRENCH} /usr/share/hunspell/fr.dic /usr/share/hunspell/fr.aff
    /usr/share/dict/american-english /usr/share/dict/british-english)
set(tarvello_francais_complet TRUE)
foreach(source IN LISTS tarvello_sources_francais)
    if(NOT EXISTS ${source})
        set(tarvello_francais_complet FALSE)
    endif()
endforeach()
if(tarvello_francais_complet AND TARVELLO_HUNSPELL AND TARVELLO_UNMUNCH)
    file(GLOB tarvello_blocage CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/blocage/*.mots)
    set(TARVELLO_DICTIONNAIRE ${PROJECT_BINARY_DIR}/dictionnaire.txt)
    # Beside it, what the tests check the lists chosen by frequency against, in the
    # game's format: the words a list may hold, every French form, and the words drawn
    # for no key alone. One command makes them all, which parallel builds run once.
    set(conversions COMMAND tarvello-liste --minimum 3 ${TARVELLO_FRANCAIS_DIR}/dictionnaire
                            ${TARVELLO_DICTIONNAIRE})
    foreach(nom IN ITEMS francais langue faibles)
        string(TOUPPER ${nom} NOM)
        set(TARVELLO_${NOM} ${PROJECT_BINARY_DIR}/${nom}.txt)
        list(APPEND conversions COMMAND tarvello-liste --minimum 3 ${TARVELLO_FRANCAIS_DIR}/${nom}
                                        ${TARVELLO_${NOM}})
    endforeach()
    add_custom_command(OUTPUT ${TARVELLO_DICTIONNAIRE} ${TARVELLO_FRANCAIS} ${TARVELLO_LANGUE}
                              ${TARVELLO_FAIBLES}
        COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/francais ${TARVELLO_FRANCAIS_DIR} ${TARVELLO_WFRENCH}
        ${conversions}
        DEPENDS tarvello-liste ${PROJECT_SOURCE_DIR}/scripts/francais ${tarvello_sources_francais}
                ${tarvello_blocage}
        COMMENT "Listing the French words of wfrench and Hunspell, and the dictionary")
    add_custom_target(tarvello_dictionnaire ALL DEPENDS ${TARVELLO_DICTIONNAIRE})
    install(FILES ${TARVELLO_DICTIONNAIRE} DESTINATION ${TARVELLO_LISTESDIR})
elseif(TARVELLO_EXIGER_DICTIONNAIRE)
    message(FATAL_ERROR "install wfrench, hunspell, hunspell-tools, hunspell-fr-comprehensive, "
                        "wamerican and wbritish, which the dictionary list is made of")
endif()
