#include <cstdio>

int main() {
    std::puts("Skimora is not playable yet: the desktop host is being built.");
    return 0;
}
