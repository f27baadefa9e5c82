// The program's version, "MAJOR.MINOR.PATCH", set once in the top CMakeLists.txt.
#pragma once

namespace bw {

const char* programVersion();

} // namespace bw
