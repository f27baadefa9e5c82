#include <cstdio>
int main() { std::puts("brackwell-cli"); return 0; }
