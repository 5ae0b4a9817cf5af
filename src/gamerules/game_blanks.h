#pragma once

namespace tintomat {

// What the game takes for a blank between words: where a separator may follow a pipe and where
// its lines may break.
inline bool IsGameBlank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace tintomat
