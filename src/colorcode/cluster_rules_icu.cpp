/*
 * Finds cluster ends with ICU's character break iterator, opened once by Make and given a new text
 * at each call of Ends.
 */
#include "cluster_rules.h"

#include <unicode/ubrk.h>

namespace tintomat {

namespace {

class IcuClusterRules final : public ClusterRules
{
public:
    // Takes ownership of the iterator and closes it when destroyed, hence no copying: two owners
    // would close it twice.
    explicit IcuClusterRules(UBreakIterator* iterator) : iterator_(iterator) {}
    ~IcuClusterRules() override { ubrk_close(iterator_); }
    IcuClusterRules(const IcuClusterRules&) = delete;
    IcuClusterRules& operator=(const IcuClusterRules&) = delete;

    bool Ends(std::u16string_view units, std::vector<std::size_t>& ends) override
    {
        UErrorCode status = U_ZERO_ERROR;
        ubrk_setText(iterator_, units.data(), static_cast<int32_t>(units.size()), &status);
        if (U_FAILURE(status)) {
            return false;
        }
        // The first boundary is offset 0, where no cluster ends, so it is passed over. An "e" with
        // a combining accent, then "x", gives 2 and 3.
        ubrk_first(iterator_);
        for (int32_t end = ubrk_next(iterator_); end != UBRK_DONE; end = ubrk_next(iterator_)) {
            ends.push_back(static_cast<std::size_t>(end));
        }
        return true;
    }

private:
    UBreakIterator* iterator_;
};

} // namespace

std::unique_ptr<ClusterRules> ClusterRules::Make()
{
    UErrorCode status = U_ZERO_ERROR;
    UBreakIterator* iterator = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
    if (U_FAILURE(status) || iterator == nullptr) {
        return nullptr;
    }
    return std::make_unique<IcuClusterRules>(iterator);
}

} // namespace tintomat
