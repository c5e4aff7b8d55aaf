# SPDX-FileCopyrightText: 2026 The Tarvello developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The warnings the project's own code is held to, set on each of its targets rather
# than on the whole build, so that Qt's generated sources and imported code keep theirs.
function(tarvello_avertissements cible)
    target_compile_options(${cible} PRIVATE -Wall -Wextra -Wpedantic)
    if(TARVELLO_WERROR)
        target_compile_options(${cible} PRIVATE -Werror)
    endif()
endfunction()
