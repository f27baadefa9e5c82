// The floor of "brackwell-cli --home HOME import ROSTER FILE --delimiter comma --map
// id,last,first,score x5,rating x5,slope x5,date x5" into an empty roster.
#include "floor_main.h"

int main(int argc, char** argv) {
    using namespace bw::floors;
    if (argc != 4) return usage("floor_import HOME ROSTER FILE");
    return finishFloor(importFloor(argv[1], argv[2], argv[3]));
}
