// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

namespace tq::list {

// Makes Qt's own dialogs and buttons (file and print dialogs, "Abbrechen") speak German, as the
// rest of the program does, from Qt's translations (Debian: qt6-translations-l10n). Loaded with
// the list module, the first time a dialog may open, so the decoder starts without it; English
// stays when the translations are not installed.
void useGermanQtTexts();

}  // namespace tq::list
