// The in-memory list of golfer ID numbers the golfer editor checks against.
#pragma once
#include <cstdint>
#include <vector>

namespace bw {

class IdList {
  public:
    void IdListReset(int capacity);
    void IdListAdd(int32_t id);
    void IdListAddIfAbsent(int32_t id);
    void IdListRemove(int32_t id); // the first equal entry becomes 0
    bool IdListContains(int32_t id) const;
    // The first free number after the smallest ID in use; 1 when it would exceed limit.
    int32_t IdListNextFree(int32_t limit);
    int count() const { return static_cast<int>(ids_.size()); }

  private:
    std::vector<int32_t> ids_;
};

} // namespace bw
