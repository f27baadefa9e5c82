// A roster store over a fresh temporary AppFolder/DataFolder.
#pragma once
#include "support/roster_fixture.h"

namespace bw::test {

class StoreFixture : public RosterFixture {
  protected:
    StoreFixture() : RosterFixture("store") {}

    // Writes a golfer at slot: in use (RecordNumber = slot) or free (0).
    void putGolfer(int slot, bool inUse, int32_t id, int sex = 0) {
        GolferRecord g;
        g.RecordNumber = static_cast<int16_t>(inUse ? slot : 0);
        g.IDNum = id;
        g.Sex = static_cast<uint8_t>(sex);
        ASSERT_TRUE(store->writeGolfer(slot, g));
    }
};

} // namespace bw::test
