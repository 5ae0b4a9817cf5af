/*
 * Passes the placeholder problems of the map's uses on to the table's check, dropping those with
 * no string number or a number the table does not have.
 */
#include "table_placeholders.h"

#include "level_checks.h"

namespace tintomat {

void AddPlaceholderProblems(TableCheck& check, const StringTable& table, const MapStringUses& uses,
                            const ObjectValues& values, const InlineTextOf& inlineText)
{
    for (UseProblem& problem : MapPlaceholderProblems(uses, &table, values, inlineText)) {
        const auto index = problem.number ? table.IndexOf(*problem.number) : std::nullopt;
        if (!index) {
            continue;
        }
        // The same index reads both lists, so check must hold its strings in the table's order.
        check.Add(*index,
                  {problem.level, table.Strings()[*index].line, 1, std::move(problem.message),
                   *problem.number, check.Strings()[*index].field});
    }
}

} // namespace tintomat
