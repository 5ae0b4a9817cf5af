#pragma once

namespace tintomat {

// What screen readers find in "Aperçu du jeu": a window of that name, and its view as the
// read-only text it draws, line after line.
void MakeGamePreviewAccessible();

} // namespace tintomat
