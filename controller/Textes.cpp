// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Textes.h"

#include <cerrno>
#include <string>

namespace textes {

// Turns the cause of a failed file operation into French words in Windows-1252, to be put after a
// colon. raison picks the path by error category: a name that is no ordinary file goes to
// pasUneListe, an errno value to raisonConnue. What neither words falls back to the bare number.
const char* raisonConnue(int erreur) {
    switch (erreur) {
    case EACCES:
        // The literal is cut after \xE9 because a hex escape takes every hex digit that follows,
        // and the next letter, e, is one.
        return "permission refus\xE9"
               "e";
    case EPERM: return "op\xE9ration non permise";
    case EIO:
        return "erreur d'entr\xE9"
               "e-sortie";
    case ENAMETOOLONG: return "nom de fichier trop long";
    case ELOOP: return "trop de liens symboliques";
    case EISDIR: return "c'est un dossier";
    case ENOMEM: return "m\xE9moire insuffisante";
    case EAGAIN: return "le fichier ne peut pas \xEAtre lu sans attendre";
    case EFBIG:
    case EOVERFLOW: return "fichier trop grand";
    case ENXIO:
    case ENODEV: return "p\xE9riph\xE9rique absent";
    case ETXTBSY:
    case EBUSY: return "fichier occup\xE9";
    case EMFILE: return "trop de fichiers ouverts par le jeu";
    case ENFILE: return "trop de fichiers ouverts sur le syst\xE8me";
    case EROFS: return "syst\xE8me de fichiers en lecture seule";
    case ESTALE: return "fichier r\xE9seau devenu inaccessible";
    case EINVAL: return "op\xE9ration impossible sur ce fichier";
    case ENOENT: return "fichier absent";
    case ENOTDIR: return "une partie du chemin n'est pas un dossier";
    case ENOSPC: return "disque plein";
    case EDQUOT: return "quota de disque d\xE9pass\xE9";
    default: return nullptr;
    }
}

const char* pasUneListe(PasUneListe quoi) {
    switch (quoi) {
    case PasUneListe::tube: return "c'est un tube nomm\xE9, pas un fichier";
    case PasUneListe::peripherique: return "c'est un p\xE9riph\xE9rique, pas un fichier";
    case PasUneListe::prise: return "c'est une prise de communication, pas un fichier";
    case PasUneListe::autre: break;
    }
    // Reached by autre, and by a value outside the enumeration, so the result is never null.
    return "ce n'est pas un fichier ordinaire";
}

std::string raison(const std::error_code& cause) {
    if (cause.category() == categoriePasUneListe()) {
        return pasUneListe(static_cast<PasUneListe>(cause.value()));
    }
    // Only the generic category's values are errno numbers; another category's could match a case
    // by chance.
    const char* connue =
        cause.category() == std::generic_category() ? raisonConnue(cause.value()) : nullptr;
    // Null is tested before the std::string is built from it. EINTR, which has no case, gives
    // "erreur système 4" on Linux.
    return connue != nullptr ? connue : "erreur syst\xE8me " + std::to_string(cause.value());
}

} // namespace textes
