#pragma once

#include <cstddef>
#include <string_view>

namespace tintomat {

// Writes every byte to the file descriptor, as many times as it takes: a write cut short by a
// signal is taken up again, and a descriptor that would block (a non-blocking pipe or terminal
// another program handed over) is waited on until it takes more. False on any other failure,
// with errno telling why.
bool WriteAll(int fd, std::string_view bytes);

// Every byte `in` has left to read, written into `out`. False on a failure, errno telling why.
bool CopyAll(int in, int out);

} // namespace tintomat
