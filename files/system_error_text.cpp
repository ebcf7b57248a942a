// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "files/system_error_text.h"

#include <cerrno>

namespace tq::files {

std::string writeErrorText(int error)
{
    switch (error) {
    // Both a full disk and a used-up quota read to the user as no room left.
    case ENOSPC:
    case EDQUOT: return "auf dem Datenträger ist kein Platz mehr";
    case EFBIG: return "die Datei würde größer, als hier erlaubt ist";
    case EROFS: return "der Datenträger lässt sich nur lesen";
    // Denied access and a forbidden operation both come out as missing write rights.
    case EACCES:
    case EPERM: return "keine Schreibrechte";
    case EIO: return "Ein- oder Ausgabefehler des Datenträgers";
    case EPIPE: return "der Empfänger hat die Ausgabe geschlossen";
    case EBADF: return "die Ausgabe ist geschlossen";
    case ENOENT: return "den Ordner gibt es nicht";
    case ENOTDIR: return "ein Teil des Pfads ist kein Ordner";
    case EISDIR: return "es ist ein Ordner";
    case ENAMETOOLONG: return "der Name ist zu lang";
    case ELOOP: return "zu viele Verweise im Pfad";
    // Any other number is named as such; 0 gives the bare text without a number.
    default: return error != 0 ? "Fehler " + std::to_string(error) + " beim Schreiben" : "Fehler beim Schreiben";
    }
}

}  // namespace tq::files
