// Counts upward in the defaults file until it is killed, printing each number that reached the disk.

#include "Platform/Defaults/Defaults.h"

#include <cstdio>

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    Defaults defaults(argv[1]);
    for (int count = static_cast<int>(defaults.number("count")) + 1;; ++count) {
        defaults.set("count", count);
        if (!defaults.flush())
            return 1;
        std::printf("%d\n", count);
        std::fflush(stdout);
    }
}
