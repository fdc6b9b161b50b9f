// Choosing k of a few sets whose union stays small: the search behind subsets and fish.
#pragma once

namespace Search {

// Chooses `size` of the `count` sets, in order from `from`, whose union has at most `size`
// members (as `members` counts them), and calls `found` with the indices chosen and their
// union until it returns true. Returns whether it did.
template <typename TSet, typename TMembers, typename TFound>
bool ChooseSets(const TSet* sets, int count, int size, int from, int chosen, int* picks,
                TSet joined, const TMembers& members, const TFound& found) {
    if (chosen == size)
        return found(static_cast<const int*>(picks), joined);
    for (int i = from; i <= count - (size - chosen); ++i) {
        const TSet next = TSet(joined | sets[i]);
        if (members(next) > size)
            continue;
        picks[chosen] = i;
        if (ChooseSets(sets, count, size, i + 1, chosen + 1, picks, next, members, found))
            return true;
    }
    return false;
}

} // namespace Search
