/*
 * Keeps golfer ID numbers in an unsorted vector that is searched linearly, and IdListNextFree
 * sorts it in place. Removal writes 0 instead of erasing, so count() still includes removed
 * entries, and IdListNextFree skips them along with negative IDs.
 */
#include "store/id_list.h"

#include <algorithm>

namespace bw {

void IdList::IdListReset(int capacity) {
    ids_.clear();
    if (capacity > 0) ids_.reserve(static_cast<size_t>(std::min(capacity, 1 << 20)));
}

void IdList::IdListAdd(int32_t id) {
    ids_.push_back(id);
}

void IdList::IdListAddIfAbsent(int32_t id) {
    if (!IdListContains(id)) IdListAdd(id);
}

void IdList::IdListRemove(int32_t id) {
    auto it = std::find(ids_.begin(), ids_.end(), id);
    if (it != ids_.end()) *it = 0;
}

bool IdList::IdListContains(int32_t id) const {
    return std::find(ids_.begin(), ids_.end(), id) != ids_.end();
}

int32_t IdList::IdListNextFree(int32_t limit) {
    // Trace for {8, 0, 5, 6}: sorted to {0, 5, 6, 8}, 0 is skipped and base = 5. 6 equals 5 + 1,
    // then 8 exceeds 5 + 2, so 7 is returned. With no gap the answer is the largest ID + 1, and
    // with no positive ID it is 1.
    std::sort(ids_.begin(), ids_.end());
    // 64-bit arithmetic: IDs near the top of the 32-bit range must not overflow.
    int64_t base = 0, k = 0, answer = 0;
    bool haveBase = false;
    for (int32_t id : ids_) {
        if (!haveBase) {
            if (id > 0) {
                base = id;
                haveBase = true;
            }
            continue;
        }
        ++k;
        if (base + k < id) {
            answer = base + k;
            break;
        }
    }
    if (!haveBase)
        answer = 1;
    else if (answer == 0)
        answer = static_cast<int64_t>(ids_.back()) + 1;
    return answer > limit ? 1 : static_cast<int32_t>(answer);
}

} // namespace bw
