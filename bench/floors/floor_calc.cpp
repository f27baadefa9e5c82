// The floor of "brackwell-cli --home HOME calc ROSTER --date DATE".
#include "floor_main.h"

#include <string>

int main(int argc, char** argv) {
    using namespace bw::floors;
    if (argc != 4) return usage("floor_calc HOME ROSTER YYYY-MM-DD");
    auto date = parseIsoDate(argv[3]);
    if (!date) return usage("floor_calc HOME ROSTER YYYY-MM-DD");
    return finishFloor(calcFloor(argv[1], argv[2], *date));
}
