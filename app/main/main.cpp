#include <cstdio>

int main() {
    std::puts("Barricade");
    return 0;
}
