#pragma once

#include <string>
#include <string_view>

namespace tintomat {

// Appends the text as a terminal may show it: the controls that would move its cursor, start
// its escape sequences or turn its text around shown as marks instead (the C0 ones as the
// symbols that stand for them, DEL as its own, the C1 and bidirectional ones as U+FFFD).
void AppendVisible(std::string& out, std::string_view text);

} // namespace tintomat
