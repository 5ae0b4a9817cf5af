#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tintomat::oracle {

struct OracleOutcome
{
    std::optional<std::string> html; // no value: cancelled
    int segments = 0;
    int cancelQueries = 0;
};

// The conversion exactly as its written algorithm reads, step by step, positions from 1,
// rescanning from the start after every segment and escape: slow and obviously right. It keeps
// the whole text behind an escape and pairs an opening marker only with a closing marker behind
// its "c".
OracleOutcome OracleConvert(const std::string& text, const std::function<bool()>& cancel = {});

} // namespace tintomat::oracle
