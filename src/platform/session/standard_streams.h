#pragma once

namespace tintomat {

// Standard input, output or error may come closed. The next file opened (by Qt, an eventfd)
// would then take its number and be read or written as if it were the stream. Each closed one
// is held by /dev/null opened the wrong way round, so that using it fails as on a closed stream
// (EBADF) and is told as such, but nothing else can take its place. Called first in main.
void HoldClosedStandardStreams();

} // namespace tintomat
